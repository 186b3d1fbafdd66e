/*
 * Switches reverse drive on and off as colliders of rotate targets overlap and leave this trigger.
 */
#include "player/PlayerReverseScript.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(PlayerReverseScript);

namespace {
bool IsRotateTarget(engine::Collider2D& other)
{
    return other.GetGameObject().name.find(PlayerReverseScript::ROTATE_TARGET) != std::string::npos;
}
} // namespace

void PlayerReverseScript::Reflect(engine::FieldVisitor& v) { v.Field("isReverseDrive", isReverseDrive); }

// Setting the flag on stay rather than on enter lets a second overlapping target restore it after
// the first one leaves.
void PlayerReverseScript::OnTriggerStay2D(engine::Collider2D& other)
{
    if (IsRotateTarget(other)) isReverseDrive = true;
}

void PlayerReverseScript::OnTriggerExit2D(engine::Collider2D& other)
{
    if (IsRotateTarget(other)) isReverseDrive = false;
}
