// Weapon half of the vehicle: ammunition, selection, the fire counter, the readiness light
// and firing the ready-made bullets of the four magazines.
#include <array>

#include "core/GameManagerScript.h"
#include "platform/app/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasUI_Script.h"
#include "services/AudioManagerScript.h"

namespace {

// Beside the red, a shape says the same to players who cannot tell red from white or green.
void ShowEmptyMark(engine::GameObject& signal, bool isEmpty)
{
    // The mark is optional: a signal without such a child shows only its colour.
    if (engine::Transform* mark = signal.GetTransform().Find("Empty Mark")) mark->GetGameObject().SetActive(isEmpty);
}

// One bullet's launch velocity in the muzzle's axes: along the barrel and to its left.
struct LaunchVelocity {
    float alongBarrel;
    // Negative values go to the right of the barrel.
    float toLeft;
};

// The velocity at index i belongs to the i-th bullet launched by one press, so bulletsPerPress
// must not exceed the 3 slots; slots left out of a row are zero.
struct WeaponPattern {
    // Completes object, sound and icon names: 'B' gives "Player Magazine B", "FX Weapon B -
    // Reloading" and "_icon_weapon_B".
    char letter;
    int bulletsPerPress;
    std::array<LaunchVelocity, 3> velocities;
    const char* turretAnimation;
    // Fire sounds per bullet that leaves, one every interval (a single one at once).
    int fireSounds;
    float fireSoundInterval;
};

// The rows must stand in the order of the weaponTypeEnum values. B fans out: its outer bullets go
// 14 forward and 3 sideways, about 12 degrees off the middle one. D sends its three along one side
// at 26, 20 and 14, so they draw 6 further apart with each second of free flight.
constexpr std::array<WeaponPattern, 4> WEAPON_PATTERNS{{
    {'A', 1, {{{18, 0}}}, "Player_Top_Fire_A_Animation", 1, 0.0f},
    {'B', 3, {{{14, -3}, {16, 0}, {14, 3}}}, "Player_Top_Fire_B_Animation", 3, 0.09f},
    {'C', 1, {{{12, 0}}}, "Player_Top_Fire_C_Animation", 1, 0.0f},
    {'D', 3, {{{26, 1}, {20, 1}, {14, 1}}}, "Player_Top_Fire_D_Animation", 3, 0.12f},
}};

// Uses the enum value as an index without a range check, so a new weapon needs a row here as well
// as its enum value.
const WeaponPattern& PatternOf(weaponTypeEnum weapon) { return WEAPON_PATTERNS[static_cast<size_t>(weapon)]; }

// Previous level's result -> extra ammunition of A, B, C and D.
std::array<int, 4> AmmunitionBonus(int previousResult)
{
    // Results above 3 count as 3, and 0 or less brings no bonus.
    if (previousResult >= 3) return {40, 7, 4, 5};
    if (previousResult == 2) return {30, 5, 3, 4};
    if (previousResult == 1) return {20, 4, 2, 3};
    return {0, 0, 0, 0};
}

constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

// Returns a reference, so UpdateAmountOfWeaponBullets changes the stored count itself. A value
// other than B, C or D falls to weapon A, as in the two lookups below.
int& PlayerControllerScript::BulletsAmountOf(weaponTypeEnum weapon)
{
    switch (weapon) {
    case weaponTypeEnum::Weapon_B: return bulletsAmountWeapon_B;
    case weaponTypeEnum::Weapon_C: return bulletsAmountWeapon_C;
    case weaponTypeEnum::Weapon_D: return bulletsAmountWeapon_D;
    default: return bulletsAmountWeapon_A;
    }
}

float PlayerControllerScript::FireDelayOf(weaponTypeEnum weapon) const
{
    switch (weapon) {
    case weaponTypeEnum::Weapon_B: return _fireDelayWeapon_B;
    case weaponTypeEnum::Weapon_C: return _fireDelayWeapon_C;
    case weaponTypeEnum::Weapon_D: return _fireDelayWeapon_D;
    default: return _fireDelayWeapon_A;
    }
}

// The result is null when FindMagazines found no object of that name; FireWeapon checks for it.
engine::GameObject* PlayerControllerScript::MagazineOf(weaponTypeEnum weapon) const
{
    switch (weapon) {
    case weaponTypeEnum::Weapon_B: return _playerMagazineB.Get();
    case weaponTypeEnum::Weapon_C: return _playerMagazineC.Get();
    case weaponTypeEnum::Weapon_D: return _playerMagazineD.Get();
    default: return _playerMagazineA.Get();
    }
}

void PlayerControllerScript::FindMagazines()
{
    engine::Runtime& runtime = GetRuntime();
    // Kept in the order of WEAPON_PATTERNS, since the same index picks both the letter and the
    // member to fill.
    engine::Ref<engine::GameObject>* magazines[] = {&_playerMagazineA, &_playerMagazineB, &_playerMagazineC,
                                                    &_playerMagazineD};
    engine::Transform* vehicleParent = GetTransform().GetParent();
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* magazine = runtime.Find(std::string("Player Magazine ") + WEAPON_PATTERNS[i].letter);
        *magazines[i] = magazine;
        // Bullets start inactive because FireWeapon takes an inactive bullet as free to launch.
        SetPlayerBulletsInMagazine(magazine, false);
        // Bullets fly in the world: a magazine carried inside the moving vehicle would drag
        // its bullets along, so it leaves the vehicle for the vehicle's own parent.
        if (magazine && magazine->GetTransform().IsChildOf(GetTransform()))
            magazine->GetTransform().SetParent(vehicleParent, true);
    }
}

// Passing false makes the bullets of the magazine free for firing; passing true makes FireWeapon
// treat them as already in use.
void PlayerControllerScript::SetPlayerBulletsInMagazine(engine::GameObject* givenMagazine, bool requiredStatus)
{
    if (!givenMagazine) return;
    for (const auto& bullet : givenMagazine->GetChildren()) bullet->SetActive(requiredStatus);
}

void PlayerControllerScript::SetInitialAmountOfWeaponsAmount()
{
    bulletsAmountWeapon_A = 30;
    bulletsAmountWeapon_B = 4;
    bulletsAmountWeapon_C = 2;
    bulletsAmountWeapon_D = 3;
    const std::string levelName = gameManagerScriptRef ? gameManagerScriptRef->currentLevelName : std::string();
    // Levels "0" and "1" keep the base amounts, and so does a level whose predecessor has no
    // stored result. With a previous result of 2 the totals are A 30 + 30 = 60, B 4 + 5 = 9, C 2 +
    // 3 = 5 and D 3 + 4 = 7.
    if (levelName != "0" && levelName != "1") {
        if (std::optional<int> previous =
                PreviousLevelResult("Cannot find previous level in SetInitialAmountOfWeaponsAmount()")) {
            std::array<int, 4> bonus = AmmunitionBonus(*previous);
            bulletsAmountWeapon_A += bonus[0];
            bulletsAmountWeapon_B += bonus[1];
            bulletsAmountWeapon_C += bonus[2];
            bulletsAmountWeapon_D += bonus[3];
        }
    }
}

// fireDelay and bulletsAmount are working copies for the selected weapon and must change together
// with it. The counter restarts, so a weapon just selected waits its full delay before the first
// shot.
void PlayerControllerScript::SetWeaponType(weaponTypeEnum givenWeaponType, bool isSoundPlayed)
{
    currentWeaponType = givenWeaponType;
    fireCounter = 0.0f;
    fireDelay = FireDelayOf(givenWeaponType);
    bulletsAmount = BulletsAmountOf(givenWeaponType);
    if (isSoundPlayed) PlayReloadSound(givenWeaponType);
    // Comes last because it shows bulletsAmount, which must already belong to the new weapon.
    RefreshAmmunitionText();
}

void PlayerControllerScript::SelectNextWeaponType()
{
    // The remainder wraps the choice round: after value 3, (3 + 1) % 4 gives 0. This relies on the
    // enum running from 0 to 3.
    auto next = static_cast<weaponTypeEnum>((static_cast<int>(currentWeaponType) + 1) % 4);
    SetWeaponType(next, true);
    if (CanvasUI_Script* canvas = canvasUI_ScriptRef.Get())
        canvas->ChangeButtonChildImage(canvas->buttonWeaponChange.Get(),
                                       std::string("_icon_weapon_") + PatternOf(next).letter);
}

// The amount may be negative, as after a shot, and the reload sound plays either way. Nothing
// limits the count here, so the caller must keep it from falling below zero.
void PlayerControllerScript::UpdateAmountOfWeaponBullets(weaponTypeEnum givenWeaponType, int amount)
{
    int& count = BulletsAmountOf(givenWeaponType);
    count += amount;
    PlayReloadSound(givenWeaponType);
    // Keeps the working copy equal to the stored count; ammunition for another weapon leaves the
    // displayed number alone.
    if (givenWeaponType == currentWeaponType) bulletsAmount = count;
    RefreshAmmunitionText();
}

void PlayerControllerScript::RefreshAmmunitionText()
{
    CanvasUI_Script* canvas = canvasUI_ScriptRef.Get();
    engine::TextLabel* label = canvas ? canvas->textBulletsAmountLabel.Get() : nullptr;
    if (!label) return;
    label->text = std::to_string(bulletsAmount);
    const bool isEmpty = bulletsAmount <= 0;
    // White is set again explicitly, so the label recovers from red once ammunition is added.
    label->color = isEmpty ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color::White();
    ShowEmptyMark(label->GetGameObject(), isEmpty);
}

void PlayerControllerScript::PlayReloadSound(weaponTypeEnum weapon)
{
    if (_audioManagerScriptRef)
        _audioManagerScriptRef->PlaySound(std::string("FX Weapon ") + PatternOf(weapon).letter + " - Reloading", true);
}

void PlayerControllerScript::AdvanceFireCounter()
{
    // The test is <= because FireIfRequested needs a counter above the delay: with <, a counter
    // landing exactly on 0.5 would stop there and the weapon would never fire.
    if (fireCounter <= fireDelay) fireCounter += engine::Time::DeltaTime();
}

void PlayerControllerScript::UpdateWeaponIndicators()
{
    const bool isEmpty = bulletsAmount <= 0;
    if (buttonActiveFieldImage) {
        buttonActiveFieldImage->color = isEmpty ? RED : engine::Color::White();
        ShowEmptyMark(buttonActiveFieldImage->GetGameObject(), isEmpty);
    }
    // The fire field is handled before this return, so it is updated even without a readiness
    // light.
    if (!_weaponReadinessIndicatSpriteRef) return;
    ShowEmptyMark(_weaponReadinessIndicatSpriteRef->GetGameObject(), isEmpty);
    // An empty magazine outranks readiness: red shows even when the delay has passed.
    if (isEmpty) _weaponReadinessIndicatSpriteRef->color = RED;
    else _weaponReadinessIndicatSpriteRef->color = fireCounter >= fireDelay ? GREEN : engine::Color::White();
}

// A press during the delay with ammunition left does nothing, not even a sound. One press costs
// one unit, also for B and D, which can launch three bullets.
void PlayerControllerScript::FireIfRequested()
{
    if (fireCounter > fireDelay && bulletsAmount > 0) {
        FireWeapon(currentWeaponType);
        UpdateAmountOfWeaponBullets(currentWeaponType, -1);
    } else if (bulletsAmount <= 0) {
        if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX Weapon - Empty Magazine", false);
    }
}

void PlayerControllerScript::FireWeapon(weaponTypeEnum weapon)
{
    engine::GameObject* magazine = MagazineOf(weapon);
    if (!magazine || !_cannonA) return;
    const WeaponPattern& pattern = PatternOf(weapon);
    engine::Transform& muzzle = _cannonA->GetTransform();
    // The velocities follow the muzzle's axes. For B's first bullet (14, -3), a muzzle turned 90
    // degrees to the left has barrel (0, 1) and left (-1, 0), which gives (3, 14).
    engine::Vector2 barrel = muzzle.GetRight();
    engine::Vector2 left = muzzle.GetUp();
    int launched = 0;
    for (const auto& bullet : magazine->GetChildren()) {
        if (launched >= pattern.bulletsPerPress) break;
        // An active bullet is still in use and is passed over; with fewer free bullets than the
        // pattern asks for, fewer leave.
        if (bullet->GetActiveSelf()) continue;
        PlayTopAnimation(pattern.turretAnimation);
        // Runs for each bullet launched, so a full press of B starts 3 * 3 = 9 sounds.
        PlayFireSoundSequence(pattern.fireSounds, pattern.fireSoundInterval);
        fireCounter = 0.0f;
        bullet->SetActive(true);
        engine::Transform& t = bullet->GetTransform();
        t.SetPosition(muzzle.GetPosition());
        t.SetRotation(muzzle.GetRotation());
        // Indexed by the number launched, not by the place in the magazine, so the first free
        // bullet gets the first velocity wherever it sits.
        const LaunchVelocity& v = pattern.velocities[static_cast<size_t>(launched)];
        if (auto* body = bullet->GetComponent<engine::Rigidbody2D>()) body->velocity = barrel * v.alongBarrel + left * v.toLeft;
        ++launched;
    }
}

void PlayerControllerScript::PlayFireSoundSequence(int soundsAmount, float interval)
{
    // Counting from 1 puts the first sound one interval after the shot: B's play at 0.09, 0.18 and
    // 0.27 s, while an interval of 0 gives no delay. The number in the name is drawn anew for each
    // sound.
    for (int i = 1; i <= soundsAmount; ++i)
        PlaySoundWithDelay("FX Bullet - Fire - " + std::to_string(engine::Random::Range(1, 4)), i * interval, true);
}
