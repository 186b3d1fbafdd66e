/*
 * Runs a reusable bullet while its container is shown, and decides what happens when its trigger
 * touches something. The struck object's name picks a row of a table, and the bullet's type picks
 * the reaction in that row: fly on, explode, or apply the row's effect and then explode.
 * Exploding, leaving the view or flying too long all end in hiding the container, which also stops
 * further updates and hits. Spawns and sounds go through the level generator and the audio manager
 * looked up in Start.
 */
#include "player/BulletScript.h"

#include <array>
#include <string>

#include "enemies/EnemyBodyScript.h"
#include "enemies/EnemyObjectScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"
#include "world/CollectableObjectScript.h"

ENGINE_REGISTER_COMPONENT(BulletScript);

// ApplyEffect has a case for each value and no default, so a new effect needs a case there as well
// as a table row.
enum class BulletScript::Effect { Collectable, PlatformBase, EnemyBody, EnemyObject, Building, Landscape, Flora, Vehicle, Other };

namespace {

// Reacts applies the row's effect and explodes, Silent explodes without the effect, and Passes
// leaves both the bullet and the struck object alone.
enum class Reaction { Reacts, Passes, Silent };

// What a bullet does to the first kind of object whose words its name contains.
struct ReactionRow {
    // Unused places are null, and RowFor skips them.
    std::array<const char*, 3> words;
    Reaction enemyBullet;
    Reaction playersBullet;
    Reaction detector;
    BulletScript::Effect effect;
};

using E = BulletScript::Effect;
constexpr Reaction R = Reaction::Reacts;
constexpr Reaction P = Reaction::Passes;
constexpr Reaction S = Reaction::Silent;

// Order matters, since the first matching row wins: an object named "Tree House" counts as a
// Building, not as Flora. The three reactions are for an enemy bullet, a player's bullet and a
// detector, in that order.
constexpr std::array<ReactionRow, 9> REACTIONS{{
    {{"Energy"}, R, R, R, E::Collectable},
    {{"Platform Base"}, R, R, P, E::PlatformBase},
    {{"Enemy Body"}, P, R, R, E::EnemyBody},
    {{"EnemyObject"}, P, R, R, E::EnemyObject},
    {{"House", "Bridge", "Building Remains"}, R, R, P, E::Building},
    {{"Container Wall", "Container Rock"}, R, R, P, E::Landscape},
    {{"Bush", "Tree"}, R, R, P, E::Flora},
    {{"Player_Sprites"}, R, S, S, E::Vehicle},
    {{""}, R, R, R, E::Other},
}};

// Looks for each word anywhere in the name, case included, so a numbered copy such as "Bush 12"
// still finds its row.
const ReactionRow& RowFor(const std::string& name)
{
    for (const ReactionRow& row : REACTIONS)
        for (const char* word : row.words)
            if (word && name.find(word) != std::string::npos) return row;
    return REACTIONS.back();
}

// Runs parallel to PLAYER_EXPLOSIONS: Explode uses the index found here to pick the explosion
// there, so both lists need the same order and length.
constexpr std::array<const char*, 4> PLAYER_BULLET_KINDS{"Bullet A", "Bullet B", "Bullet C", "Bullet D"};
constexpr std::array<const char*, 4> PLAYER_EXPLOSIONS{"Explosion Bullet Player A", "Explosion Bullet Player B",
                                                       "Explosion Bullet Player C", "Explosion Bullet Player D"};

// Remains and ruins lie among the 10 to 19 drawing orders of the ground debris.
int DebrisOrder() { return engine::Random::Range(10, 20); }

} // namespace

void BulletScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("BulletType", BulletType);
    v.Field("destructionPowerOfBullet", destructionPowerOfBullet);
    v.Field("isHighAltitudeBullet", isHighAltitudeBullet);
    v.Field("BulletContainer", BulletContainer);
}

void BulletScript::Awake()
{
    // Done once, so a power assigned after Awake is not limited.
    destructionPowerOfBullet = engine::Mathf::Clamp(destructionPowerOfBullet, MIN_DESTRUCTION_POWER, MAX_DESTRUCTION_POWER);
}

void BulletScript::Start()
{
    _levelGeneratorScriptRef = GetRuntime().FindObjectOfType<LevelGeneratorScript>();
    _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>();
}

// The same bullet is shown again and again, so the time counted in an earlier flight must not
// shorten the next.
void BulletScript::OnEnable() { _lifeCounter = 0.0f; }

void BulletScript::Update()
{
    // A detector does not age; it ends by striking something or by leaving the view.
    if (!IsContainerShown() || BulletType == BulleTypeEnum::BulletDetector) return;
    // Tested before this frame's time is added, so the bullet goes one update after passing the
    // limit. With a delay of 3 and frames of 0.5 seconds, the seventh update brings the counter to
    // 3.5 and the eighth hides it.
    if (_lifeCounter > _delay) HideContainer();
    _lifeCounter += engine::Time::DeltaTime();
}

void BulletScript::OnBecameInvisible() { HideContainer(); }

void BulletScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Once a strike has hidden the container, further contacts are ignored, so a bullet touching
    // two objects at once explodes only for the first that does not let it pass.
    if (IsContainerShown()) CheckTriggeredObject(other);
}

void BulletScript::CheckTriggeredObject(engine::Collider2D& collider)
{
    engine::GameObject& struck = collider.GetGameObject();
    const ReactionRow& row = RowFor(struck.name);
    Reaction reaction = BulletType == BulleTypeEnum::EnemyBullet     ? row.enemyBullet
                        : BulletType == BulleTypeEnum::PlayersBullet ? row.playersBullet
                                                                     : row.detector;
    // The table has no column for altitude, so this case overrides its row: a high-flying enemy
    // bullet crosses platform bases.
    if (row.effect == Effect::PlatformBase && BulletType == BulleTypeEnum::EnemyBullet && isHighAltitudeBullet)
        reaction = Reaction::Passes;
    if (reaction == Reaction::Passes) return;
    // The effect comes before Explode, which hides the bullet.
    if (reaction == Reaction::Reacts) ApplyEffect(row.effect, struck);
    Explode();
}

void BulletScript::ApplyEffect(Effect effect, engine::GameObject& struck)
{
    switch (effect) {
    case Effect::PlatformBase:
        SpawnWithRandomOrder("Ruins Base", &GetGameObject());
        SpawnSmokeOneIn(7);
        PlayNumberedSound("FX Wall - Broken - ", 4);
        return;
    case Effect::Building:
        SpawnWithRandomOrder("Ruins Base", &GetGameObject());
        SpawnSmokeOneIn(4);
        PlayNumberedSound("FX Wall - Broken - ", 4);
        return;
    case Effect::Landscape:
        SpawnWithRandomOrder("Ruins Landscape", &GetGameObject());
        Spawn("Explosion Effect 2", &GetGameObject());
        SpawnSmokeOneIn(6);
        PlayNumberedSound("FX Wall - Broken - ", 4);
        return;
    case Effect::Flora:
        SpawnSmokeOneIn(5);
        PlayNumberedSound("FX Object - Hit - ", 8);
        PlayNumberedSound("FX Flora - Hit - ", 3);
        return;
    case Effect::Vehicle: {
        // The routine runs on the vehicle: this bullet is hidden at once, which would end it.
        engine::GameObject* hull = struck.GetParent();
        // The controller is looked for two levels above the struck sprite object; if either parent
        // is absent, only the sound is played.
        engine::GameObject* body = hull ? hull->GetParent() : nullptr;
        if (auto* player = body ? body->GetComponent<PlayerControllerScript>() : nullptr; player && player->IsActiveAndEnabled())
            player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(PLAYER_HIT_HEALTH, 0.0f));
        PlayNumberedSound("FX Object - Hit - ", 8);
        return;
    }
    case Effect::Collectable: {
        PlayNumberedSound("FX Object - Hit - ", 8);
        auto* collectable = struck.GetComponent<CollectableObjectScript>();
        // This routine too runs on the struck object, as the bullet is about to be hidden.
        if (collectable && collectable->IsActiveAndEnabled())
            collectable->StartCoroutine(collectable->ChangeMeIntoRuinsWithDelay(0.0f));
        else
            engine::Log::Message("Nie udalo sie wywolac zniszczenia obiektu " + struck.name);
        return;
    }
    case Effect::EnemyBody:
        if (auto* enemy = struck.GetComponent<EnemyBodyScript>()) {
            // The enemy takes a change of health, so the power goes in negated: the default of 26
            // becomes -26.
            enemy->ModifyEnemyHealthByGivenValue(-destructionPowerOfBullet);
            enemy->CreateEnemySoundIndicator();
            enemy->CreateEnemyHitIndicator();
        }
        PlayNumberedSound("FX Object - Hit - ", 8);
        return;
    case Effect::EnemyObject:
        // The script may sit above the part that was struck. Destruction power plays no role here:
        // one hit is enough.
        if (auto* enemyObject = struck.GetComponentInParent<EnemyObjectScript>()) enemyObject->ChangeEnemyObjectIntoRuins();
        PlayNumberedSound("FX Object - Hit - ", 8);
        return;
    case Effect::Other: PlayNumberedSound("FX Object - Hit - ", 8); return;
    }
}

// Players' bullets and detectors choose their explosion by the container's name, enemy bullets
// have a fixed one. The container is hidden last, after it has served as the reference for the
// spawns.
void BulletScript::Explode()
{
    engine::GameObject* container = BulletContainer.Get();
    if (BulletType == BulleTypeEnum::EnemyBullet) {
        Spawn("Explosion Bullet Enemy A", container);
    } else {
        const std::string name = container ? container->name : std::string();
        size_t kind = 0;
        while (kind < PLAYER_BULLET_KINDS.size() && name.find(PLAYER_BULLET_KINDS[kind]) == std::string::npos) ++kind;
        // A container named "Bullet C 3" stops the search at 2 and gets "Explosion Bullet Player
        // C". An index equal to the list's size means that no kind matched; that is logged, and
        // the bullet still ends normally.
        if (kind < PLAYER_BULLET_KINDS.size()) Spawn(PLAYER_EXPLOSIONS[kind], container);
        else engine::Log::Error("Nie moge wywolac eksplozji tego nieznanego bullet type");
    }
    SpawnWithRandomOrder("Exp Remains", container);
    HideContainer();
}

bool BulletScript::IsContainerShown() const { return BulletContainer && BulletContainer->GetActiveInHierarchy(); }

void BulletScript::HideContainer()
{
    if (BulletContainer) BulletContainer->SetActive(false);
}

void BulletScript::PlayNumberedSound(const char* prefix, int highest)
{
    // The upper bound of Range is exclusive, hence the added 1: a highest of 4 picks sounds 1 to
    // 4.
    if (_audioManagerScriptRef)
        _audioManagerScriptRef->PlaySound(prefix + std::to_string(engine::Random::Range(1, highest + 1)), true);
}

void BulletScript::SpawnSmokeOneIn(int k)
{
    // For k = 7 the draw is 1 to 7, so smoke appears in one of seven cases on average.
    if (engine::Random::Range(1, k + 1) == 1) Spawn("Smoke Effect", &GetGameObject());
}

engine::GameObject* BulletScript::Spawn(const char* objectName, engine::GameObject* selectedObject)
{
    // Without a level generator or a reference object nothing is spawned, and callers have to cope
    // with null.
    if (!_levelGeneratorScriptRef || !selectedObject) return nullptr;
    return _levelGeneratorScriptRef->GenerateObject(objectName, selectedObject);
}

void BulletScript::SpawnWithRandomOrder(const char* objectName, engine::GameObject* selectedObject)
{
    engine::GameObject* spawned = Spawn(objectName, selectedObject);
    if (auto* sprite = spawned ? spawned->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr)
        sprite->sortingOrder = DebrisOrder();
}
