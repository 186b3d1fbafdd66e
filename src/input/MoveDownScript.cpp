/*
 * Registers the "Down" button with the engine as a component.
 */
#include "input/MoveDownScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MoveDownScript);
