#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class LevelGeneratorScript;

// A small destructible enemy target of an enemy object set: a player's bullet blows it up
// into coloured explosions and its remains, sometimes with a reward.
class EnemyObjectScript : public engine::Component {
public:
    enum class colorsEnum : int { Blue = 0, Green = 1, Red = 2, Yellow = 3 };
    static constexpr float REMAINS_DELAY = 0.1f;
    static constexpr float REMOVAL_DELAY = 0.101f;

    colorsEnum stuffInsideColor = colorsEnum::Blue;
    engine::Ref<engine::GameObject> rewardSpawnPosition;

    void Reflect(engine::FieldVisitor& v) override;

    void ChangeEnemyObjectIntoRuins();
    engine::Routine DestroyEnemyObjectWithDelay(float delayTime = 0.0f);
    engine::Routine InstanciateEnemyObjectRemainsWithDelay(float delayTime, engine::Ref<LevelGeneratorScript> generator,
                                                           std::string remainsName);
    engine::Routine DestroyMeWithDelay(float delayTime);

    static const char* ColorName(colorsEnum color);
    std::string RemainsName() const;
};
