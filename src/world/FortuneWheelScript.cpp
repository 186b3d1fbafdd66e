/*
 * Turns the object by rate times frame time: a 0.1 s frame adds 5 degrees.
 */
#include "world/FortuneWheelScript.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(FortuneWheelScript);

void FortuneWheelScript::Update() { GetTransform().Rotate(DEGREES_PER_SECOND * engine::Time::DeltaTime()); }
