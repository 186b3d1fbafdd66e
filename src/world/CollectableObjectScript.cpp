/*
 * Decides what becomes of a level object when something collides with it: the player's body takes
 * it or ends the level, and an explosion may turn it into ruins. The object's name gives its kind,
 * and the kind selects the reward, the effect and the guide. Both paths share _isIntact, which the
 * first one to act clears, so an object is taken or ruined once and not both. Start looks up the
 * managers and canvases that the rewards and effects go through, and waits run as coroutines.
 */
#include "world/CollectableObjectScript.h"
#include "ui/CanvasCameraScript.h"

#include <array>

#include "core/GameManagerScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"
#include "world/NumberedSound.h"

ENGINE_REGISTER_COMPONENT(CollectableObjectScript);

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

constexpr float ENERGY_GAIN = 15.0f;
constexpr float HEALTH_GAIN = 10.0f;
constexpr float HEALTH_DELAY = 0.5f;
constexpr float FIRST_AWARD_TRANSITION = 3.0f;

struct WeaponSupply {
    const char* word;
    weaponTypeEnum weapon;
    int amount;
};
// The words are searched for inside the object's name, so renaming a supply changes what it gives.
constexpr std::array<WeaponSupply, 4> WEAPON_SUPPLIES{{
    {"Weapon A", weaponTypeEnum::Weapon_A, 20},
    {"Weapon B", weaponTypeEnum::Weapon_B, 4},
    {"Weapon C", weaponTypeEnum::Weapon_C, 5},
    {"Weapon D", weaponTypeEnum::Weapon_D, 10},
}};

} // namespace

void CollectableObjectScript::Start()
{
    engine::Runtime& runtime = GetRuntime();
    _gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    _levelGeneratorScriptRef = runtime.FindObjectOfType<LevelGeneratorScript>();
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();
    _canvasCameraScriptRef = runtime.FindObjectOfType<CanvasCameraScript>(true);
    _canvasUIScriptRef = runtime.FindObjectOfType<CanvasUI_Script>();
}

void CollectableObjectScript::ShowGain(const std::string& text)
{
    constexpr int GAIN_FONT_SIZE = 15;
    if (_canvasCameraScriptRef) _canvasCameraScriptRef->DisplayTemporatyTextInUI(&GetGameObject(), text, GAIN_FONT_SIZE);
}

void CollectableObjectScript::ShowGuideInLevel(const char* level, const char* guide, float delay)
{
    if (GameManagerScript::staticSelectedCurrentScene != level || !_canvasUIScriptRef) return;
    // Without a delay the guide is shown within this call and no coroutine is started.
    if (delay <= 0.0f) return _canvasUIScriptRef->ManageTutorials(guide);
    // On the canvas: this pickup is gone a second after it was taken.
    _canvasUIScriptRef->StartCoroutine(ShowGuideAfterDelay(_canvasUIScriptRef, guide, delay));
}

// Static and holding its own copy of the guide's name, because it can outlive the pickup that
// started it. For the same reason it must not use members of the pickup, and it checks the canvas
// again after the wait.
engine::Routine CollectableObjectScript::ShowGuideAfterDelay(engine::Ref<CanvasUI_Script> ui, std::string guide,
                                                              float delay)
{
    co_await engine::WaitForSeconds{delay};
    if (ui) ui->ManageTutorials(guide);
}

CollectableObjectScript::Kind CollectableObjectScript::GetKind() const
{
    // The first match wins, so the order matters: a name holding both "Energy" and "Weapon" is
    // treated as energy.
    const std::string& name = GetGameObject().name;
    if (Contains(name, "Award")) return Kind::Award;
    if (Contains(name, "Finish Position")) return Kind::FinishPosition;
    if (Contains(name, "Energy")) return Kind::Energy;
    if (Contains(name, "Health")) return Kind::Health;
    if (Contains(name, "Weapon")) return Kind::Weapon;
    return Kind::Other;
}

void CollectableObjectScript::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (!collision.gameObject) return;
    const std::string& other = collision.gameObject->name;
    if (Contains(other, "Player Body")) {
        // The collision reports the body, while the controller is searched for through its
        // parents.
        if (auto* player = collision.gameObject->GetComponentInParent<PlayerControllerScript>()) CollectByPlayer(*player);
    } else if (Contains(other, "Explosion")) {
        ReactToExplosion(collision);
    }
}

// ---------------------------------------------------------------- pickup

void CollectableObjectScript::CollectByPlayer(PlayerControllerScript& player)
{
    // Turns away a second contact and a vehicle that is not active before anything is changed. The
    // flag is cleared ahead of the rewards because the object exists for another second, during
    // which it must not pay out again.
    if (!_isIntact || player.playerMode != playerModeEnum::Active) return;
    _isIntact = false;
    SwitchOffCollider();
    MakeChildrenTransparent();
    switch (GetKind()) {
    case Kind::Award: CollectAward(); break;
    // Returns instead of breaking, so the removal below is skipped and the finish object stays in
    // the level.
    case Kind::FinishPosition: ReachFinishPosition(player); return;
    case Kind::Energy:
        StartCoroutine(player.AddPlayerEnergy(ENERGY_GAIN, 0.0f));
        ShowGain("+ " + std::to_string(static_cast<int>(ENERGY_GAIN)) + "%");
        Spawn("Collected Effect 1");
        ShowGuideInLevel("1", "Guide Collected Energy Animation");
        break;
    case Kind::Health:
        // This coroutine runs on the pickup itself, so its delay of 0.5 s has to stay below
        // REMOVAL_DELAY, which is 1 s. A longer wait would need another host, as the delayed guide
        // has.
        StartCoroutine(player.ModifyPlayerHealthByGivenValue(HEALTH_GAIN, HEALTH_DELAY));
        ShowGain("+ " + std::to_string(static_cast<int>(HEALTH_GAIN)) + "%");
        Spawn("Collected Effect 2");
        ShowGuideInLevel("1", "Guide Collected Health Animation");
        break;
    case Kind::Weapon: CollectWeapon(player); break;
    case Kind::Other: return;
    }
    // The hidden object is kept for REMOVAL_DELAY because the coroutines started above, and the
    // award's end animation, still run on it.
    StartCoroutine(DestroyMeWithDelay(REMOVAL_DELAY));
}

void CollectableObjectScript::CollectAward()
{
    GameManagerScript* gameManager = _gameManagerScriptRef.Get();
    // Counted before anything else, since the comparisons with 1 below expect the total to include
    // this award already.
    if (gameManager) gameManager->AddOneAward();
    Spawn("Collected Effect 1");
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) animator->Play("Award_End_Animation");
    if (gameManager) {
        // Only the first award opens the finish; the indicator takes its time to turn green.
        if (gameManager->collectedAwardsAmount == 1) gameManager->SetFinishPositionStatus(FIRST_AWARD_TRANSITION);
        gameManager->DisplayPointsInUI(&GetGameObject());
    }
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX Award - Collected", true);
    // "Now reach the finish" is told when the finish has opened, not while it still shows red.
    if (gameManager && gameManager->collectedAwardsAmount == 1)
        ShowGuideInLevel("1", "Guide Collected Award Animation", FIRST_AWARD_TRANSITION);
}

void CollectableObjectScript::ReachFinishPosition(PlayerControllerScript& player)
{
    // Set before the outcome is worked out; from here on CollectByPlayer refuses every pickup for
    // this vehicle.
    player.playerMode = playerModeEnum::Inactive;
    GameManagerScript* gameManager = _gameManagerScriptRef.Get();
    if (!gameManager) return;
    // One award is enough: 0 ends the level as not succeeded, while 1 or 3 end it as succeeded.
    gameManager->gameStatus =
        gameManager->collectedAwardsAmount >= 1 ? gameStatusEnum::Succeded : gameStatusEnum::NotSucceded;
    gameManager->SetGameElementsAccordinglyToGameStatus();
}

void CollectableObjectScript::CollectWeapon(PlayerControllerScript& player)
{
    PlayNumberedSound(_audioManagerScriptRef.Get(), "FX Weapon - Collecting - ", 4);
    const std::string& name = GetGameObject().name;
    // Stops at the first word found in the name. "Weapon B" adds 4 bullets and shows "+ 4"; the
    // effect and the guide below do not depend on a match.
    for (const WeaponSupply& supply : WEAPON_SUPPLIES)
        if (Contains(name, supply.word)) {
            player.UpdateAmountOfWeaponBullets(supply.weapon, supply.amount);
            ShowGain("+ " + std::to_string(static_cast<int>(supply.amount)));
            break;
        }
    Spawn("Collected Effect 2");
    ShowGuideInLevel("2", "Guide Collected Weapon Animation");
}

engine::Routine CollectableObjectScript::DestroyMeWithDelay(float delayTime)
{
    co_await engine::WaitForSeconds{delayTime};
    GetRuntime().Destroy(&GetGameObject());
}

// ---------------------------------------------------------------- ruins

void CollectableObjectScript::ReactToExplosion(const engine::Collision2D& collision)
{
    // The collider that took part in the contact is preferred, and the object's own circle is the
    // fallback. If neither is a circle, a weapon supply is left whole, as there is no radius to
    // judge by.
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(collision.collider);
    if (!circle) circle = collision.gameObject->GetComponent<engine::CircleCollider2D>();
    const Kind kind = GetKind();
    // A blast of radius 0.5 ruins a weapon supply and one of exactly 0.8 does not; energy goes at
    // any radius. Awards, health and the finish are never ruined.
    const bool isRuined = kind == Kind::Energy || (kind == Kind::Weapon && circle && circle->radius < WEAPON_RUINS_RADIUS);
    // Each object draws its own delay, so neighbours caught in one blast break up at different
    // moments. Whether it is still intact is tested after the wait, not here.
    if (isRuined) StartCoroutine(ChangeMeIntoRuinsWithDelay(engine::Random::Range(0.2f, 0.6f)));
}

// Can also be called from outside without ReactToExplosion, so it tests the name itself and
// ignores the blast radius.
engine::Routine CollectableObjectScript::ChangeMeIntoRuinsWithDelay(float delayTime)
{
    co_await engine::WaitForSeconds{delayTime};
    const std::string& name = GetGameObject().name;
    // Several blasts may have asked in the meantime, or the vehicle taken it: ruins once.
    if (!_isIntact || !(Contains(name, "Energy") || Contains(name, "Weapon"))) co_return;
    _isIntact = false;
    Spawn("Explosion Object Energy");
    Spawn("Exp Remains");
    Spawn("Explosion Effect 3");
    PlayNumberedSound(_audioManagerScriptRef.Get(), "FX Explossion - Explode - ", 4);
    if (engine::Random::Range(1, 6) == 1) Spawn("Smoke Effect");
    // No removal is started on this path: the ruins stay in the level with their polygon collider
    // off.
    SwitchOffCollider();
    ShowRuins();
}

void CollectableObjectScript::ShowRuins()
{
    // Swaps the look by switching direct children: those named "Damaged Sprite" go on, the others
    // go off. The random turn keeps ruins of the same kind from looking alike.
    for (auto& child : GetGameObject().GetChildren()) {
        const bool isDamagedSprite = Contains(child->name, "Damaged Sprite");
        child->SetActive(isDamagedSprite);
        if (isDamagedSprite) child->GetTransform().SetRotation(static_cast<float>(engine::Random::Range(0, 360)));
    }
}

// ---------------------------------------------------------------- helpers

void CollectableObjectScript::SwitchOffCollider()
{
    if (auto* polygon = GetGameObject().GetComponent<engine::PolygonCollider2D>()) polygon->SetEnabled(false);
}

void CollectableObjectScript::MakeChildrenTransparent()
{
    // Hides the sprites through alpha 0 and leaves the children active. Only direct children are
    // reached, not sprites deeper down or on the object itself.
    for (auto& child : GetGameObject().GetChildren())
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) sprite->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

void CollectableObjectScript::Spawn(const char* objectName)
{
    // Effects are optional: without a level generator the pickup still counts and only the visuals
    // are missing.
    if (_levelGeneratorScriptRef) _levelGeneratorScriptRef->GenerateObject(objectName, &GetGameObject());
}
