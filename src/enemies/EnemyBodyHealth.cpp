// Health, its display and slowing, the death sequence with explosions, remains and a
// possible reward, and the body's own contact reactions.
#include "enemies/EnemyBodyScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Runtime.h"

namespace {

// A case-sensitive substring test, so a suffix added to an object's name does not break the match.
bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Adds to the scale and does not multiply: with 0.15, a scale of 1 becomes 1.15 and one of 2
// becomes 2.15. Null is accepted because CreateRemains passes on the result of Spawn unchecked.
void Enlarge(engine::GameObject* object, float byXY)
{
    if (!object) return;
    engine::Vector3 s = object->GetTransform().GetLocalScale();
    object->GetTransform().SetLocalScale({s.x + byXY, s.y + byXY, s.z + 1.0f});
}

} // namespace

// Takes a signed change, negative for damage, and bosses get a third of it either way. A boss at
// 75 hit for -51 loses 17 and lands at 58, in the band that brings smoke and halves the speeds;
// another enemy would land at 24, in the band that enlarges the smoke.
void EnemyBodyScript::ModifyEnemyHealthByGivenValue(float health)
{
    enemyHealth += isBossEnemy ? health / 3.0f : health;
    UpdateHealthElements();
    if (enemyHealth > MAX_HEALTH) {
        enemyHealth = MAX_HEALTH;
    } else if (enemyHealth > 30.0f && enemyHealth < 60.0f) {
        // Smoke already showing means the speeds were dealt with, so later hits in this band do
        // not halve them again.
        if (smokEffectOnEnemy && smokEffectOnEnemy->GetActiveSelf()) return;
        if (!Contains(ContainerName(), "Enemy Tower Boss")) Show(smokEffectOnEnemy, true);
        enemyPatrolSpeed /= 2.0f;
        enemyRunSpeed /= 2.0f;
    } else if (enemyHealth > 0.0f && enemyHealth <= 30.0f) {
        if (!smokEffectOnEnemy || Contains(smokEffectOnEnemy->name, "rescaled")) return;
        Enlarge(smokEffectOnEnemy.Get(), 0.15f);
        // The name itself records that the smoke was enlarged. Renaming the object elsewhere would
        // let it grow a second time.
        smokEffectOnEnemy->name += " rescaled";
    } else if (enemyHealth <= 0.0f && enemyMode != enemyModeEnum::Dead) {
        StartDeathSequence();
    }
}

// Hides the whole bar, then lights one segment: 90 gives index 3, 89 gives 2, 50 gives 1, 25 gives
// 0, and below 1 none is lit. An index beyond the array is ignored, so a shorter bar does no harm.
void EnemyBodyScript::UpdateHealthElements()
{
    for (auto& segment : enemyHealthBarArray) Show(segment, false);
    auto segment = [&](size_t index) {
        if (index < enemyHealthBarArray.size()) Show(enemyHealthBarArray[index], true);
    };
    if (enemyHealth >= 90.0f) {
        segment(3);
        Show(enemyTopDamageSprite, false);
        Show(enemyBottomDamageSprite, false);
    } else if (enemyHealth > 50.0f) {
        segment(2);
        Show(enemyTopDamageSprite, false);
        Show(enemyBottomDamageSprite, true);
    } else if (enemyHealth > 25.0f) {
        segment(1);
        Show(enemyTopDamageSprite, true);
        Show(enemyBottomDamageSprite, true);
    } else if (enemyHealth >= 1.0f) {
        segment(0);
    }
}

// Health and mode are set first, so whatever follows already sees a dead enemy. The container is
// destroyed last and after a delay, because CreateRemains still needs its name and parent.
void EnemyBodyScript::StartDeathSequence()
{
    enemyHealth = 0.0f;
    enemyMode = enemyModeEnum::Dead;
    Show(enemySprites, false);
    Show(smokEffectOnEnemy, false);
    if (isBossEnemy) {
        Spawn("Multi Explossion Effect 1");
    } else {
        Spawn("Explosion Object Enemy");
        Spawn("Explosion Effect 3");
    }
    PlayNumberedSound("FX Explossion - Explode - ", 4);
    CreateRemains();
    if (isBossEnemy || engine::Random::Range(1, 3) == 1) Spawn("Smoke Effect");
    // The draw comes before the checks, so a winning draw without a generator or a spawn position
    // simply gives no reward.
    if (engine::Random::Range(1, 7) == 1 && levelGeneratorScriptRef && rewardSpawnPosition)
        levelGeneratorScriptRef->InstanciateRewardedItem(rewardSpawnPosition->GetTransform().GetPosition());
    StartCoroutine(DestroyEnemyContainerWithDelay(0.1f));
}

// Movable enemies leave plain remains, enlarged for bosses. Unmovable ones leave tower remains if
// they are towers, otherwise remains plus a platform.
void EnemyBodyScript::CreateRemains()
{
    const std::string name = ContainerName();
    if (!isUnmovable) {
        engine::GameObject* remains = Spawn("Enemy Remains");
        if (isBossEnemy) Enlarge(remains, 0.3f);
        return;
    }
    if (isTowerEnemy) {
        // Boss tower remains are not spawned: they wait as a sibling of the container and are
        // switched on. The container's name is matched in part, the sibling's in full, so "Enemy
        // Tower Boss 1 left" needs a sibling named exactly "Enemy Boss Tower Remains 1". A
        // container without a parent shows nothing.
        const char* bossRemains = Contains(name, "Enemy Tower Boss 1")   ? "Enemy Boss Tower Remains 1"
                                  : Contains(name, "Enemy Tower Boss 2") ? "Enemy Boss Tower Remains 2"
                                                                         : nullptr;
        if (!bossRemains) {
            Spawn("Enemy Tower Remains");
            return;
        }
        engine::GameObject* set = enemyContainerRef ? enemyContainerRef->GetParent() : nullptr;
        if (!set) return;
        for (auto& sibling : set->GetChildren())
            if (sibling->name == bossRemains) sibling->SetActive(true);
        return;
    }
    Spawn("Enemy Remains");
    Spawn("Enemy Remains Platform");
}

engine::Routine EnemyBodyScript::DestroyEnemyContainerWithDelay(float delayTime)
{
    // This object may be gone when the wait ends, so the coroutine holds a reference it can test
    // and does not touch members through this afterwards.
    engine::Ref<EnemyBodyScript> self(this);
    co_await engine::WaitForSeconds{delayTime};
    if (self && self->enemyContainerRef) self->GetRuntime().Destroy(self->enemyContainerRef.Get());
}

// The other object's name decides the reaction. In both explosion cases focus starts before the
// damage, so that a lethal hit leaves Dead as the last mode set.
void EnemyBodyScript::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const std::string& name = other->name;
    if (Contains(name, "Explosion Bullet Player")) {
        StartFocusMode(_player.Get());
        ModifyEnemyHealthByGivenValue(-25.0f);
    } else if (Contains(name, "Explosion Object Energy") || Contains(name, "Explosion Object EnemyObject")) {
        StartFocusMode(other);
        ModifyEnemyHealthByGivenValue(-51.0f);
    } else if (Contains(name, "Player Body")) {
        // Touching the player during a running attack changes nothing, so contact cannot keep
        // restarting the timers.
        if (!isEnemyActive || enemyMode == enemyModeEnum::Attack || IsGameOver()) return;
        // The marker is placed before StartAttackMode shows it, so a straight run heads for the
        // point of contact.
        if (huntDestination) {
            engine::Vector3 at = other->GetTransform().GetPosition();
            huntDestination->GetTransform().SetPosition({at.x, at.y, huntDestination->GetTransform().GetPosition().z});
        }
        StartAttackMode(NOTICE_ATTACK_DELAY);
    }
}

void EnemyBodyScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& object = other.GetGameObject();
    const std::string& name = object.name;
    if (Contains(name, "Mud")) {
        enemyRunSpeed = enemyRunSpeedInMud;
    } else if (Contains(name, "Enemy Sound Indicator") || Contains(name, "Explossion Sound Indicator")) {
        // If this enemy's own sound indicator is on, the noise is taken as its own hit and it
        // looks to the player instead of the sounding object.
        const bool wasHitItself = enemySoundIndicator && enemySoundIndicator->GetActiveSelf();
        StartFocusMode(wasHitItself ? _player.Get() : &object);
    }
}

void EnemyBodyScript::OnTriggerExit2D(engine::Collider2D& other)
{
    if (Contains(other.GetGameObject().name, "Mud")) enemyRunSpeed = enemyRunSpeedNormal;
}
