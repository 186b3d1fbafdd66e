#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Image;
}
class PlayerControllerScript;

enum class progressBarTypeEnum { Energy = 0, Health = 1, Weapon = 2 };

// A HUD bar that follows the vehicle's energy, health or weapon reload in scaled time.
class UI_EnergyBar : public engine::Component {
public:
    progressBarTypeEnum currentWeaponType = progressBarTypeEnum::Energy;

    static float MapIntoPercentageScale(float givenValue, float rangeDown, float rangeUp, float imageFillAmountMin,
                                        float imageFillAmountMax);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    // How full the bar is drawn, 0 to 1.
    float GetFill() const;

private:
    void Approach(float target, float speed);

    // Filled in through Reflect(), unlike the player reference, which Start() looks up.
    engine::Ref<engine::Image> _progressFilling;
    float _lerpSpeed = 1.5f;
    // Update() overwrites only the readings of the selected bar type and leaves the others as they
    // were.
    float _energyAmount = 0.0f;
    float _healthAmount = 0.0f;
    float _fireCounter = 0.0f;
    float _fireDelay = 0.0f;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
};
