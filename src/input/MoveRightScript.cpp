/*
 * Registers the "Right" button with the engine as a component.
 */
#include "input/MoveRightScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MoveRightScript);
