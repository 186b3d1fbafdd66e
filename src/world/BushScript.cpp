/*
 * Gives a bush its random look on waking and applies the speeds that ShakingFlora asks for. The
 * animator is taken from this object itself, while the two mirrored parts are separate objects
 * exposed through Reflect.
 */
#include "world/BushScript.h"

#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BushScript);

void BushScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("bushMain", bushMain);
    v.Field("bushBackground", bushBackground);
}

void BushScript::Awake()
{
    bushMainAnimator = GetGameObject().GetComponent<engine::Animator>();
    RestartSway(bushMainAnimator.Get(), engine::Random::Range(0.0f, 1.0f));
    MirrorAtRandom(bushMain.Get());
    MirrorAtRandom(bushBackground.Get());
}

void BushScript::SetSwaySpeed(float speed)
{
    if (bushMainAnimator) bushMainAnimator->speed = speed;
}
