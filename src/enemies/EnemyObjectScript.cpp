/*
 * Turns a destroyed target into effects, a sound, remains and sometimes a reward, then removes the
 * target itself. ChangeEnemyObjectIntoRuins does the immediate part and starts two coroutines for
 * the rest, while DestroyEnemyObjectWithDelay reaches the same path after a wait. The order of the
 * two delays matters, because the remains are made from the object that is about to go. Without a
 * level generator the object is still removed, but leaves nothing behind.
 */
#include "enemies/EnemyObjectScript.h"

#include <array>

#include "level/LevelGeneratorScript.h"
#include "platform/app/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(EnemyObjectScript);

void EnemyObjectScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("stuffInsideColor", stuffInsideColor);
    v.Field("rewardSpawnPosition", rewardSpawnPosition);
}

const char* EnemyObjectScript::ColorName(colorsEnum color)
{
    static constexpr std::array<const char*, 4> NAMES{"Blue", "Green", "Red", "Yellow"};
    // A negative value becomes a huge index in this cast, so one bound check covers both ends and
    // a bad colour falls back to Blue.
    const size_t i = size_t(color);
    return i < NAMES.size() ? NAMES[i] : NAMES[0];
}

std::string EnemyObjectScript::RemainsName() const
{
    // Searching inside the name lets an object with extra text around its type still match; the
    // first match wins, and no match gives type A.
    for (const char* name : {"EnemyObject A", "EnemyObject B", "EnemyObject C", "EnemyObject D"})
        if (GetGameObject().name.find(name) != std::string::npos) return name;
    return "EnemyObject A";
}

void EnemyObjectScript::ChangeEnemyObjectIntoRuins()
{
    engine::Runtime& runtime = GetRuntime();
    engine::Ref<LevelGeneratorScript> generator(runtime.FindObjectOfType<LevelGeneratorScript>());
    auto* audio = runtime.FindObjectOfType<AudioManagerScript>();
    engine::GameObject* self = &GetGameObject();
    const std::string colour = ColorName(stuffInsideColor);
    if (generator) {
        generator->GenerateObject("Explosion Object Energy", self);
        generator->GenerateObject("Exp Remains", self);
        generator->GenerateObject("Explosion Effect 4 " + colour, self);
    }
    // Picks one of four sounds, numbered 1 to 4.
    if (audio) audio->PlaySound("FX Explossion - Explode - " + std::to_string(engine::Random::Range(1, 5)), true);
    // One chance in four. The draw comes before the generator test, so it is made either way.
    if (engine::Random::Range(1, 5) == 1 && generator) generator->GenerateObject("Smoke Effect 4 " + colour, self);
    // REMAINS_DELAY must stay below REMOVAL_DELAY: at 0.1 s the object still exists, at 0.101 s it
    // is destroyed. If it went first, the coroutine would find no self and make no remains.
    StartCoroutine(InstanciateEnemyObjectRemainsWithDelay(REMAINS_DELAY, generator, RemainsName()));
    // One chance in five, and only where a spawn position is set.
    if (engine::Random::Range(1, 6) == 1 && generator && rewardSpawnPosition)
        generator->InstanciateRewardedItem(rewardSpawnPosition->GetTransform().GetPosition());
    StartCoroutine(DestroyMeWithDelay(REMOVAL_DELAY));
}

engine::Routine EnemyObjectScript::DestroyEnemyObjectWithDelay(float delayTime)
{
    // The object may be destroyed during the wait, so the coroutine holds a Ref and tests it
    // before touching any member.
    engine::Ref<EnemyObjectScript> self(this);
    co_await engine::WaitForSeconds{delayTime};
    if (self) self->ChangeEnemyObjectIntoRuins();
}

engine::Routine EnemyObjectScript::InstanciateEnemyObjectRemainsWithDelay(float delayTime,
                                                                          engine::Ref<LevelGeneratorScript> generator,
                                                                          std::string remainsName)
{
    engine::Ref<EnemyObjectScript> self(this);
    co_await engine::WaitForSeconds{delayTime};
    if (!self || !generator) co_return;
    engine::GameObject* remains = generator->GenerateObject(remainsName, &self->GetGameObject());
    if (!remains) co_return;
    // A random order from 10 to 19 varies which remains are drawn on top where several overlap.
    if (auto* sprite = remains->GetComponentInChildren<engine::SpriteRenderer>())
        sprite->sortingOrder = engine::Random::Range(10, 20);
}

engine::Routine EnemyObjectScript::DestroyMeWithDelay(float delayTime)
{
    engine::Ref<EnemyObjectScript> self(this);
    co_await engine::WaitForSeconds{delayTime};
    if (self) self->GetRuntime().Destroy(&self->GetGameObject());
}
