/*
 * Reads one value of the player in each update, chosen by currentWeaponType, turns it into a share
 * from 0 to 1 and moves the image's fill towards it. Energy and health are clamped to 0 to 100 and
 * mapped linearly, while the weapon bar divides the fire counter by the fire delay. The player is
 * looked up once in Start; without one the bar keeps the fill it has.
 */
#include "ui/UI_EnergyBar.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/PlayerControllerScript.h"

ENGINE_REGISTER_COMPONENT(UI_EnergyBar);

namespace {
constexpr float MAX_BAR_VALUE = 100.0f;
// The reload bar follows almost at once.
constexpr float RELOAD_SPEED = 100.0f;
} // namespace

float UI_EnergyBar::MapIntoPercentageScale(float givenValue, float rangeDown, float rangeUp, float imageFillAmountMin,
                                           float imageFillAmountMax)
{
    // For example, 25 in the range 0 to 100 mapped onto 0 to 1 gives 25 * 1 / 100 + 0 = 0.25. The
    // range must not be empty, since its width is the divisor, and nothing is clamped here.
    return (givenValue - rangeDown) * (imageFillAmountMax - imageFillAmountMin) / (rangeUp - rangeDown) + imageFillAmountMin;
}

void UI_EnergyBar::Reflect(engine::FieldVisitor& v)
{
    v.Field("currentWeaponType", currentWeaponType);
    v.Field("_progressFilling", _progressFilling);
    v.Field("_lerpSpeed", _lerpSpeed);
}

void UI_EnergyBar::Start()
{
    _playerControllerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
    if (_progressFilling) _progressFilling->fillAmount = 0.0f;
}

float UI_EnergyBar::GetFill() const { return _progressFilling ? _progressFilling->fillAmount : 0.0f; }

void UI_EnergyBar::Approach(float target, float speed)
{
    engine::Image* fill = _progressFilling.Get();
    if (!fill) return;
    // Covers a share of the gap that is left, so the bar slows as it nears the target: at speed
    // 1.5 a frame of 0.02 s closes 3% of it. The upper clamp keeps a long frame from overshooting;
    // at speed 100, 0.01 s already lands on the target.
    fill->fillAmount += (target - fill->fillAmount) * std::clamp(engine::Time::DeltaTime() * speed, 0.0f, 1.0f);
}

void UI_EnergyBar::Update()
{
    const PlayerControllerScript* player = _playerControllerScriptRef.Get();
    if (!player) return;
    switch (currentWeaponType) {
    case progressBarTypeEnum::Energy:
        _energyAmount = std::clamp(player->playerEnergy, 0.0f, MAX_BAR_VALUE);
        Approach(MapIntoPercentageScale(_energyAmount, 0.0f, MAX_BAR_VALUE, 0.0f, 1.0f), _lerpSpeed);
        break;
    case progressBarTypeEnum::Health:
        _healthAmount = std::clamp(player->playerHealth, 0.0f, MAX_BAR_VALUE);
        // After a continue the bar shows the restored health at once, even while the game is frozen.
        if (player->IsInGrace() && _progressFilling)
            _progressFilling->fillAmount = MapIntoPercentageScale(_healthAmount, 0.0f, MAX_BAR_VALUE, 0.0f, 1.0f);
        else
            Approach(MapIntoPercentageScale(_healthAmount, 0.0f, MAX_BAR_VALUE, 0.0f, 1.0f), _lerpSpeed);
        break;
    case progressBarTypeEnum::Weapon: {
        float target = 0.0f;
        // Without bullets the target stays 0 and the bar empties, whatever the counter says.
        if (player->bulletsAmount > 0) {
            _fireDelay = player->fireDelay;
            _fireCounter = std::clamp(player->fireCounter, 0.0f, _fireDelay);
            // A counter of 0.3 with a delay of 0.6 fills half the bar; a delay of 0 counts as
            // reloaded and avoids the division.
            target = _fireDelay > 0.0f ? _fireCounter / _fireDelay : 1.0f;
        }
        Approach(target, RELOAD_SPEED);
        break;
    }
    }
}
