/*
 * Links the vehicle to the other objects of the scene, runs its frame according to its mode, and
 * turns contacts into lost health, mud and speed changes. Start gathers the references first,
 * because the starting energy and health are read through the game manager. Each Update clears the
 * frame velocity, runs the steps of the current mode and then hands the velocity to the body. A
 * hit travels from the collision callback through a delayed routine to the health code, which can
 * switch the mode to Dead; in that mode Update runs only the dead sequence.
 */
#include "player/PlayerControllerScript.h"
#include "platform/ui/Image.h"
#include "ui/CanvasUI_Script.h"

#include "core/GameManagerScript.h"
#include "input/JoistickScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerReverseScript.h"
#include "player/PlayerRotationRefScript.h"
#include "player/PlayerTouchPointScript.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(PlayerControllerScript);

namespace {

// Matches any part of the name and is case-sensitive, so "Wall Tunnel 3" counts as "Wall Tunnel".
// Renaming a scene object can therefore switch its effect on or off.
bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// An unset reference is passed over, so a vehicle without some of its optional parts still starts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (object) object->SetActive(active);
}

} // namespace

// The keys are plain strings, separate from the members: renaming a member does not rename its
// key, and data stored under the old key depends on that string.
void PlayerControllerScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("playerHealth", playerHealth);
    v.Field("playerEnergy", playerEnergy);
    v.Field("playerEnergyLossSpeed", playerEnergyLossSpeed);
    v.Field("playerMode", playerMode);
    v.Field("canPlayerMove", canPlayerMove);
    v.Field("playerDirection", playerDirection);
    v.Field("_playerDownContainer", _playerDownContainer);
    v.Field("_playerTopContainer", _playerTopContainer);
    v.Field("playerSpriteRef", playerSpriteRef);
    v.Field("playerFront", playerFront);
    v.Field("playerPointIndicator", playerPointIndicator);
    v.Field("particleSystemEffects", particleSystemEffects);
    v.Field("playerReverseRef", playerReverseRef);
    v.Field("playerShadowsContainerRef", playerShadowsContainerRef);
    v.Field("smokEffectOnPlayer", smokEffectOnPlayer);
    v.Field("weaponReadinessIndicator", weaponReadinessIndicator);
    v.Field("playerDirectionIndicatorRef", playerDirectionIndicatorRef);
    v.Field("_positionIndicator", _positionIndicator);
    v.Field("playerHandLeft", playerHandLeft);
    v.Field("playerHandRight", playerHandRight);
    v.Field("fireDelay", fireDelay);
    v.Field("_fireDelayWeapon_A", _fireDelayWeapon_A);
    v.Field("_fireDelayWeapon_B", _fireDelayWeapon_B);
    v.Field("_fireDelayWeapon_C", _fireDelayWeapon_C);
    v.Field("_fireDelayWeapon_D", _fireDelayWeapon_D);
    v.Field("bulletsAmount", bulletsAmount);
    v.Field("bulletsAmountWeapon_A", bulletsAmountWeapon_A);
    v.Field("bulletsAmountWeapon_B", bulletsAmountWeapon_B);
    v.Field("bulletsAmountWeapon_C", bulletsAmountWeapon_C);
    v.Field("bulletsAmountWeapon_D", bulletsAmountWeapon_D);
    v.Field("_cannonA", _cannonA);
    // The operations capture this, so they may be called only while the component lives.
    v.Operation("StartActiveMode", [this] { StartActiveMode(); });
    v.Operation("StartDeadMode", [this] { StartDeadMode(); });
    v.Operation("FireIfRequested", [this] { FireIfRequested(); });
    v.Operation("SelectNextWeaponType", [this] { SelectNextWeaponType(); });
}

// None of these values is among the reflected fields, so they are set in code. The current linear
// speed begins equal to the normal one, 4; mud has 1 and fast driving 5.
void PlayerControllerScript::Awake()
{
    _isStuckedInMud = false;
    playerSpeedRotationFast = 3.2f;
    playerSpeedRotationSlow = 2.8f;
    playerSpeedLinear = 4.0f;
    playerSpeedLinearNormal = 4.0f;
    playerSpeedLinearInMud = 1.0f;
    playerSpeedLinearFast = 5.0f;
}

void PlayerControllerScript::Start()
{
    engine::Runtime& runtime = GetRuntime();
    isPlayerMoving = false;
    playerMode = playerModeEnum::Active;
    _deadStatus = playerDeadStatusEnum::NA;

    _playerRotationRefScript = runtime.FindObjectOfType<PlayerRotationRefScript>();
    if (_playerDownContainer) _playerDownContainerAnimatorRef = _playerDownContainer->GetComponent<engine::Animator>();
    if (_playerTopContainer) _playerTopContainerAnimatorRef = _playerTopContainer->GetComponent<engine::Animator>();
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();
    canvasUI_ScriptRef = runtime.FindObjectOfType<CanvasUI_Script>(true);
    // Each link of this chain may be missing: no canvas, no button field or no child called "The
    // Sprite" leaves the image reference as it was.
    if (engine::GameObject* field = canvasUI_ScriptRef ? canvasUI_ScriptRef->buttonActiveField.Get() : nullptr)
        if (engine::Transform* sprite = field->GetTransform().Find("The Sprite"))
            buttonActiveFieldImage = sprite->GetGameObject().GetComponent<engine::Image>();
    _playerTouchPointScriptRef = runtime.FindObjectOfType<PlayerTouchPointScript>();
    if (playerReverseRef) _playerReverseScriptRef = playerReverseRef->GetComponent<PlayerReverseScript>();
    if (playerDirectionIndicatorRef)
        _playerDirIndicSpriteRef = playerDirectionIndicatorRef->GetComponent<engine::SpriteRenderer>();
    if (weaponReadinessIndicator)
        _weaponReadinessIndicatSpriteRef = weaponReadinessIndicator->GetComponent<engine::SpriteRenderer>();

    // Has to follow the search for the rotation script above, since it passes the permission on to
    // that script.
    PlayerMovementAllowed(true);
    playerDirection = "None";
    playerTarget = runtime.Find(PLAYER_TARGET);
    // Needed before the energy and health are set below. Without a manager the energy stays
    // unchanged with an error in the log, and the health becomes 100.
    gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    levelGeneratorScriptRef = runtime.FindObjectOfType<LevelGeneratorScript>();
    _joistickScript = runtime.FindObjectOfType<JoistickScript>();

    _body = GetGameObject().GetComponent<engine::Rigidbody2D>();
    // Keeps contacts from spinning the body.
    if (_body) _body->freezeRotation = true;
    SetActive(particleSystemEffects, false);

    FindMagazines();
    SetInitialAmountOfWeaponsAmount();
    SetWeaponType(weaponTypeEnum::Weapon_A, false);

    // Both run after the fields are loaded, so the health from the data is always replaced, and
    // the energy is too unless the previous result is unknown.
    SetInitialPlayerEnergy();
    SetInitialPlayerHealth();
    // Reads playerHealth, so it has to come after the line that sets it.
    ApplyHealthVisuals();

    SetActive(playerPointIndicator, false);
    SetActive(_positionIndicator, true);
    ShowHands(false);
}

void PlayerControllerScript::Update()
{
    // Starts each frame at zero, so a mode or step that sets no velocity leaves the vehicle
    // standing.
    _frameVelocity = {};
    // Grace is counted down only in the Active branch: while the vehicle is Inactive, the time
    // left and the blinking stand still.
    switch (playerMode) {
    case playerModeEnum::Dead: ExecuteDeadMode(); break;
    case playerModeEnum::Inactive: break;
    case playerModeEnum::Active:
        MovePlayerFromJoystick();
        ExecuteMovementDetails();
        AdvanceFireCounter();
        UpdateWeaponIndicators();
        ExecuteGrace();
        break;
    }
    // A stopped or inactive vehicle must not drift on the velocity of its last move.
    if (_body) _body->velocity = _frameVelocity;
}

// Gives back the mode and the right to move and turn, nothing more: parts hidden and colliders
// switched off by StartDeadMode stay as they are.
void PlayerControllerScript::StartActiveMode()
{
    playerMode = playerModeEnum::Active;
    PlayerMovementAllowed(true);
}

// Keeps moving and turning in step; setting canPlayerMove alone would leave the rotation script
// with its old permission.
void PlayerControllerScript::PlayerMovementAllowed(bool givenStatus)
{
    canPlayerMove = givenStatus;
    if (_playerRotationRefScript) _playerRotationRefScript->canPlayerRotate = givenStatus;
}

// The first matching name decides, so one contact costs at most one amount: 10 for an enemy
// bullet's blast, 20 for an object's explosion, 30 for a "Bullet A". The loss arrives through
// StartHitRoutine a tenth of a second later, and grace can still cancel it.
void PlayerControllerScript::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (!collision.gameObject) return;
    const std::string& name = collision.gameObject->name;
    if (Contains(name, "Explosion Bullet Enemy")) {
        if (IsFirstTouchOf(*collision.gameObject)) StartHitRoutine(-10.0f);
    } else if (Contains(name, "Explosion Object")) {
        if (IsFirstTouchOf(*collision.gameObject)) StartHitRoutine(-20.0f);
    } else if (Contains(name, "Bullet A")) {
        // Bullets skip the first-touch test that blasts go through, so each new contact counts.
        StartHitRoutine(-30.0f);
    }
}

// Asking also records the blast, so call it once per contact. Two contacts with one enemy blast
// cost 10 in all, while two separate blasts cost 20.
bool PlayerControllerScript::IsFirstTouchOf(engine::GameObject& blast)
{
    // A blast stays a quarter of a second while the vehicle drives on and its colliders
    // leave and touch it again: each new contact would take the health once more.
    std::erase_if(_blastsThatHit, [](const engine::Ref<engine::GameObject>& seen) { return !seen; });
    // Blasts are compared by address, not by name, because several with the same name can be
    // present at once. Entries whose object is gone were removed just before, which keeps the list
    // short.
    for (const auto& seen : _blastsThatHit)
        if (seen.Get() == &blast) return false;
    _blastsThatHit.emplace_back(&blast);
    return true;
}

void PlayerControllerScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (Contains(other.GetGameObject().name, "Wall Whole Entrance")) SetPlayerSpeedDynamicaly();
}

// Called again as long as the contact lasts, so it only sets states that can be set repeatedly.
void PlayerControllerScript::OnTriggerStay2D(engine::Collider2D& other)
{
    const std::string& name = other.GetGameObject().name;
    if (Contains(name, "Wall Tunnel")) SetActive(playerPointIndicator, true);
    else if (Contains(name, "Mud")) _isStuckedInMud = true;
}

void PlayerControllerScript::OnTriggerExit2D(engine::Collider2D& other)
{
    const std::string& name = other.GetGameObject().name;
    if (Contains(name, "Wall Tunnel")) {
        SetActive(playerPointIndicator, false);
    } else if (Contains(name, "Mud")) {
        // Cleared before the speed is chosen anew, so that the choice can see the vehicle out of
        // the mud. If it still touches a second patch, the next stay callback sets the flag again.
        _isStuckedInMud = false;
        SetPlayerSpeedDynamicaly();
    }
}

// Gives null when the scene has no level generator; the dead sequence ignores the result and goes
// on without the effects.
engine::GameObject* PlayerControllerScript::Spawn(const char* objectName, engine::GameObject* selectedObject)
{
    return levelGeneratorScriptRef ? levelGeneratorScriptRef->GenerateObject(objectName, selectedObject) : nullptr;
}

// The sound is dropped without a message when there is no audio manager or the vehicle is inactive
// or disabled, as the delay runs in a coroutine of this component.
void PlayerControllerScript::PlaySoundWithDelay(std::string soundName, float givenDelay, bool isOverloapingAllowed)
{
    if (_audioManagerScriptRef && IsActiveAndEnabled())
        StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(_audioManagerScriptRef, std::move(soundName),
                                                                             givenDelay, isOverloapingAllowed));
}
