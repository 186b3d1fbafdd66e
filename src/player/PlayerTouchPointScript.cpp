/*
 * Only registers the component and exposes its three pushing flags to the visitor; no code here
 * changes them.
 */
#include "player/PlayerTouchPointScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PlayerTouchPointScript);

void PlayerTouchPointScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("isPushingBox", isPushingBox);
    v.Field("isPushingMovableObject", isPushingMovableObject);
    v.Field("isMovingAnObject", isMovingAnObject);
}
