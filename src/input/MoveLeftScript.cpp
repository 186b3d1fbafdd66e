/*
 * Registers the "Left" button with the engine as a component.
 */
#include "input/MoveLeftScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MoveLeftScript);
