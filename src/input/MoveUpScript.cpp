/*
 * Registers the "Up" button with the engine as a component.
 */
#include "input/MoveUpScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MoveUpScript);
