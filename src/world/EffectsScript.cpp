/*
 * Hides the children on waking, then, each time the counter passes the delay, shows the first
 * hidden one in child order. With none hidden, that beat passes without effect.
 */
#include "world/EffectsScript.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(EffectsScript);

void EffectsScript::Awake()
{
    for (auto& child : GetGameObject().GetChildren()) child->SetActive(false);
}

void EffectsScript::Update()
{
    _counter += engine::Time::DeltaTime();
    if (!(_counter > _delay)) return;
    _counter = 0.0f;
    for (auto& child : GetGameObject().GetChildren())
        if (!child->GetActiveSelf()) {
            child->SetActive(true);
            return;
        }
}
