/*
 * Registers the component; its one field is reflected in the header.
 */
#include "world/FindMyParentScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FindMyParentScript);
