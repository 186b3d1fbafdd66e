/*
 * Eases the pointer's x scale toward a short or a long limit; the trigger callbacks set the flag
 * and Update reads it.
 */
#include "player/PlayerDirectionIndicatorScript.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(PlayerDirectionIndicatorScript);

void PlayerDirectionIndicatorScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("isTouchingObsticle", isTouchingObsticle);
    v.Field("playerDirIndicSpriteRef", playerDirIndicSpriteRef);
}

void PlayerDirectionIndicatorScript::Update()
{
    engine::Transform& t = GetTransform();
    float length = t.GetLocalScale().x;
    float change = LENGTH_CHANGE_PER_SECOND * engine::Time::DeltaTime();
    // The limit is tested before the step, so the last step may end just past it: 1.99 plus 0.04
    // (a 0.02 s frame) gives 2.03, and then growth stops.
    if (isTouchingObsticle && length > MIN_LENGTH) length -= change;
    else if (!isTouchingObsticle && length < MAX_LENGTH) length += change;
    else return;
    t.SetLocalScale({length, WIDTH, 1.0f});
}

void PlayerDirectionIndicatorScript::OnTriggerStay2D(engine::Collider2D&) { isTouchingObsticle = true; }

void PlayerDirectionIndicatorScript::OnTriggerExit2D(engine::Collider2D&) { isTouchingObsticle = false; }
