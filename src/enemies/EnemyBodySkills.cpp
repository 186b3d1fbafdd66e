// The enemy's difficulty by episode, and the adjustments for its kind.
#include <array>

#include "core/GameManagerScript.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/app/Random.h"

namespace {

// A uniform draw: a real number in [low, high], or a whole number with both ends included.
struct Draw {
    // Both ends are stored as floats even for whole-number draws, and Take turns them back into
    // integers.
    float low;
    float high;
    bool whole;

    float Take() const
    {
        // The integer overload of Range leaves out its upper end, hence the + 1: Whole(10, 14)
        // calls Range(10, 15) and can still give 14. The casts are what select that overload.
        if (whole) return float(engine::Random::Range(int(low), int(high) + 1));
        return engine::Random::Range(low, high);
    }
};

constexpr Draw Real(float low, float high) { return {low, high, false}; }
constexpr Draw Whole(int low, int high) { return {float(low), float(high), true}; }

struct SkillRow {
    int episode;
    Draw shootingDelay;
    int maxPatrolDistance;
    Draw patrolSpeed;
    Draw howOftenStartsPatrol;
    Draw maxPartolDist;
    Draw runSpeedNormal;
};

// The last row serves episode 5 and any episode without a row of its own.
constexpr std::array<SkillRow, 10> SKILLS{{
    {1, Real(1.0f, 3.0f), 6, Real(0.4f, 0.6f), Whole(1, 3), Whole(10, 14), Real(1.4f, 1.8f)},
    {2, Real(0.9f, 2.7f), 8, Real(0.5f, 0.7f), Whole(1, 3), Whole(12, 16), Real(1.5f, 1.9f)},
    {3, Real(0.8f, 2.5f), 10, Real(0.6f, 0.8f), Whole(1, 2), Whole(14, 18), Real(1.6f, 2.0f)},
    {4, Real(0.7f, 2.3f), 12, Real(0.7f, 0.9f), Real(0.5f, 3.0f), Whole(16, 20), Real(1.7f, 2.1f)},
    {6, Real(0.5f, 2.0f), 16, Real(0.7f, 1.0f), Whole(0, 2), Whole(12, 29), Real(1.8f, 2.2f)},
    {7, Real(0.4f, 1.8f), 18, Real(0.7f, 1.1f), Whole(0, 2), Whole(14, 29), Real(1.9f, 2.2f)},
    {8, Real(0.4f, 1.6f), 20, Real(0.8f, 1.1f), Whole(0, 1), Whole(16, 29), Real(2.0f, 2.2f)},
    {9, Real(0.4f, 1.2f), 20, Real(0.9f, 1.1f), Whole(0, 1), Whole(18, 29), Real(2.0f, 2.3f)},
    {10, Real(0.4f, 1.0f), 22, Real(0.9f, 1.2f), Whole(0, 0), Whole(18, 29), Real(2.0f, 2.3f)},
    {0, Real(0.6f, 2.0f), 14, Real(0.5f, 0.9f), Whole(0, 3), Whole(10, 29), Real(1.8f, 2.2f)},
}};

// Searches by episode number and falls back to the last row, so a new row must go above that one.
// Episode 5 matches nothing and gets the fallback, with a patrol distance of 14.
const SkillRow& RowFor(int episode)
{
    for (const SkillRow& row : SKILLS)
        if (row.episode == episode) return row;
    return SKILLS.back();
}

} // namespace

void EnemyBodyScript::SetEnemySkills(int givenLevel)
{
    // Without a game manager the enemy takes the row of episode 1.
    const int episode = gameManagerScriptRef ? gameManagerScriptRef->GetEpisodeNrForGivenLevel(givenLevel) : 1;
    const SkillRow& row = RowFor(episode);
    shootingDelay = row.shootingDelay.Take();
    enemyMaxPatrolDistance = row.maxPatrolDistance;
    enemyPatrolSpeed = row.patrolSpeed.Take();
    howOftenStartsPatrol = row.howOftenStartsPatrol.Take();
    enemyMaxPartolDist = int(row.maxPartolDist.Take());
    enemyRunSpeedNormal = row.runSpeedNormal.Take();

    const std::string name = ContainerName();
    // The adjustments change figures drawn above, so they must follow the row. Unmovable enemies
    // are tested first and so never take the boss values, whatever their name.
    if (isUnmovable) {
        enemyMaxPatrolDistance = 2;
        // In episode 10 the drawn delay of 0.4 to 1.0 becomes 0.9 to 1.5 for a tower.
        if (name.find("Enemy Tower") != std::string::npos) shootingDelay += 0.5f;
        else if (name.find("Enemy Container U") != std::string::npos) shootingDelay -= 0.3f;
    } else if (name.find("Enemy Container Boss") != std::string::npos) {
        enemyMaxPatrolDistance = 14;
        // The smallest delay in the table is 0.4, which leaves 0.1 here; a row starting below 0.3
        // could make the delay negative.
        shootingDelay -= 0.3f;
        enemyPatrolSpeed = engine::Random::Range(0.3f, 0.6f);
        // Whole numbers from 1 to 6, as the upper end is left out.
        howOftenStartsPatrol = float(engine::Random::Range(1, 7));
        enemyMaxPartolDist = engine::Random::Range(10, 30);
        enemyRunSpeedNormal = engine::Random::Range(0.8f, 1.2f);
    }
    // Derived last, because the boss branch replaces the normal speed: a boss drawn at 1.0 gets
    // 0.5 in mud.
    enemyRunSpeedInMud = 0.5f * enemyRunSpeedNormal;
    enemyRunSpeed = enemyRunSpeedNormal;
}
