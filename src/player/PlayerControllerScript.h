#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"
#include "player/playerDeadStatusEnum.h"
#include "player/playerModeEnum.h"
#include "player/weaponTypeEnum.h"

namespace engine {
class Image;
class Animator;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine
class AudioManagerScript;
class CanvasUI_Script;
class GameManagerScript;
class JoistickScript;
class LevelGeneratorScript;
class PlayerReverseScript;
class PlayerRotationRefScript;
class PlayerTouchPointScript;

// The player's vehicle, on its root object "Player Body": health and energy, the mode,
// movement from the joystick with walking, running, mud and pushing, the driving
// animations, the contacts that hurt it, the dead sequence, and the four weapons with
// their magazines of ready-made bullets.
class PlayerControllerScript : public engine::Component {
public:
    static constexpr const char* PLAYER_BODY = "Player Body";
    static constexpr const char* PLAYER_TARGET = "Player Target";
    static constexpr float MAX_BAR_VALUE = 100.0f;
    static constexpr float DEAD_STEP_SECONDS = 3.0f;
    static constexpr float PUSH_ANIMATION_DELAY = 0.5f;
    static constexpr float LOW_HEALTH = 20.0f;

    engine::Ref<GameManagerScript> gameManagerScriptRef;
    engine::Ref<LevelGeneratorScript> levelGeneratorScriptRef;
    float playerHealth = 0.0f;
    float playerEnergy = 0.0f;
    float playerEnergyLossSpeed = 1.5f;
    playerModeEnum playerMode = playerModeEnum::Active;
    bool isPlayerMoving = false;
    bool canPlayerMove = true;
    engine::Ref<engine::GameObject> playerTarget;
    float playerSpeedLinear = 4.0f;
    float playerSpeedLinearNormal = 4.0f;
    float playerSpeedLinearInMud = 1.0f;
    float playerSpeedLinearFast = 5.0f;
    float playerSpeedRotationFast = 3.2f;
    float playerSpeedRotationSlow = 2.8f;
    bool isPlayerEnergyConsumedByRunning = false;
    std::string playerDirection = "None";
    engine::Ref<engine::GameObject> playerSpriteRef;
    engine::Ref<engine::GameObject> playerFront;
    engine::Ref<engine::GameObject> playerPointIndicator;
    engine::Ref<engine::GameObject> particleSystemEffects;
    engine::Ref<engine::GameObject> playerReverseRef;
    engine::Ref<engine::GameObject> playerShadowsContainerRef;
    engine::Ref<engine::GameObject> smokEffectOnPlayer;
    engine::Ref<engine::GameObject> weaponReadinessIndicator;
    engine::Ref<engine::GameObject> playerDirectionIndicatorRef;
    engine::Ref<engine::GameObject> playerHandLeft;
    engine::Ref<engine::GameObject> playerHandRight;

    // Weapons.
    weaponTypeEnum currentWeaponType = weaponTypeEnum::Weapon_A;
    float fireCounter = 0.0f;
    float fireDelay = 0.5f;
    int bulletsAmount = 10;
    int bulletsAmountWeapon_A = 40;
    int bulletsAmountWeapon_B = 5;
    int bulletsAmountWeapon_C = 3;
    int bulletsAmountWeapon_D = 4;
    engine::Ref<CanvasUI_Script> canvasUI_ScriptRef;
    // The fire field's picture, red while the magazine is empty.
    engine::Ref<engine::Image> buttonActiveFieldImage;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Delayed routines, started by the caller on its own component.
    engine::Routine AddPlayerEnergy(float addedEnergy, float givenDelay = 0.7f);
    engine::Routine ModifyPlayerHealthByGivenValue(float givenHealth, float givenDelay = 0.7f);
    void StartDeadMode();
    // After a continue: a short spell of game time in which nothing hurts the vehicle, shown by blinking.
    static constexpr float CONTINUE_GRACE_SECONDS = 2.0f;
    void StartContinueGrace();
    bool IsInGrace() const { return _graceLeft > 0.0f; }
    // Every enemy goes harmless; those attacking calm down to idle.
    void CalmAllEnemies();
    void StartActiveMode();
    void PlayerMovementAllowed(bool givenStatus);
    void SetPlayerSpeedDynamicaly();

    void FireIfRequested();
    void SelectNextWeaponType();
    void SetWeaponType(weaponTypeEnum givenWeaponType, bool isSoundPlayed = true);
    void UpdateAmountOfWeaponBullets(weaponTypeEnum givenWeaponType, int amount);
    static void SetPlayerBulletsInMagazine(engine::GameObject* givenMagazine, bool requiredStatus);

    playerDeadStatusEnum GetDeadStatus() const { return _deadStatus; }
    bool IsStuckedInMud() const { return _isStuckedInMud; }
    float GetDirectionIndicatorOpacity() const { return _directionIndicatorOpacity; }
    int& BulletsAmountOf(weaponTypeEnum weapon);
    float FireDelayOf(weaponTypeEnum weapon) const;
    engine::GameObject* MagazineOf(weaponTypeEnum weapon) const;

private:
    // Start of the level.
    void SetInitialPlayerEnergy();
    void SetInitialPlayerHealth();
    void SetInitialAmountOfWeaponsAmount();
    // The stored result of the level before the running one; empty (after logging the
    // given error) when the level name does not parse or that level has no entry.
    std::optional<int> PreviousLevelResult(const char* errorText) const;
    void FindMagazines();

    // Movement.
    void MovePlayerFromJoystick();
    void ExecuteMovementDetails();
    void ExecutePushing();
    void ShowHands(bool isVisible);
    void ChangeDirectionIndicatorOpacity(bool isMoving);
    void PlayDownAnimation(const char* stateName);
    void PlayTopAnimation(const char* stateName);
    bool IsReverseDrive() const;

    // Health.
    void ApplyHealthChange(float givenHealth);
    void ApplyHealthVisuals();
    void ExecuteDeadMode();
    void StartHitRoutine(float givenHealth);
    void ExecuteGrace();

    // Weapons.
    void AdvanceFireCounter();
    void UpdateWeaponIndicators();
    void FireWeapon(weaponTypeEnum weapon);
    void PlayFireSoundSequence(int soundsAmount, float interval);
    void PlayReloadSound(weaponTypeEnum weapon);
    void PlaySoundWithDelay(std::string soundName, float givenDelay, bool isOverloapingAllowed);
    engine::GameObject* Spawn(const char* objectName, engine::GameObject* selectedObject);

    engine::Ref<JoistickScript> _joistickScript;
    engine::Ref<engine::Rigidbody2D> _body;
    playerDeadStatusEnum _deadStatus = playerDeadStatusEnum::NA;
    bool _isStuckedInMud = false;
    engine::Ref<engine::GameObject> _playerDownContainer;
    engine::Ref<engine::Animator> _playerDownContainerAnimatorRef;
    engine::Ref<engine::GameObject> _playerTopContainer;
    engine::Ref<engine::Animator> _playerTopContainerAnimatorRef;
    float _aCounter = 0.0f;
    float _graceLeft = 0.0f;
    // The vehicle's sprites and their own opacity, which the grace's blinking returns to.
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, float>> _graceSprites;
    engine::Ref<PlayerRotationRefScript> _playerRotationRefScript;
    engine::Ref<PlayerTouchPointScript> _playerTouchPointScriptRef;
    engine::Ref<PlayerReverseScript> _playerReverseScriptRef;
    engine::Ref<engine::SpriteRenderer> _weaponReadinessIndicatSpriteRef;
    engine::Ref<engine::SpriteRenderer> _playerDirIndicSpriteRef;
    float _directionIndicatorOpacity = 0.0f;
    engine::Ref<engine::GameObject> _positionIndicator;
    float _pushAnimationCounter = 0.0f;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
    void RefreshAmmunitionText();
    void ShowHitEffect();
    // The move of this frame, handed to the physics body so walls stop it at any frame rate.
    engine::Vector2 _frameVelocity;
    // Blasts that already hurt the vehicle: each hurts it once (they are spawned, never reused).
    std::vector<engine::Ref<engine::GameObject>> _blastsThatHit;
    bool IsFirstTouchOf(engine::GameObject& blast);

    float _fireDelayWeapon_A = 0.5f;
    float _fireDelayWeapon_B = 0.9f;
    float _fireDelayWeapon_C = 1.2f;
    float _fireDelayWeapon_D = 0.7f;
    engine::Ref<engine::GameObject> _cannonA;
    engine::Ref<engine::GameObject> _playerMagazineA;
    engine::Ref<engine::GameObject> _playerMagazineB;
    engine::Ref<engine::GameObject> _playerMagazineC;
    engine::Ref<engine::GameObject> _playerMagazineD;
};
