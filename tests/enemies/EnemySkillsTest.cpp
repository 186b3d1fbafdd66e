/*
 * Checks the values that SetEnemySkills draws against a table of expected ranges. One small level
 * supplies an enemy of each kind, and each table row picks its enemy by container name, so the
 * row's level number is only an argument and no further level is loaded. The same enemy is redrawn
 * 400 times, its fixed and derived values are checked after each call, and the five lists of draws
 * then go to ExpectDraws, which tests both their bounds and their spread.
 */
#include <cmath>

#include "EnemyFixture.h"

// The skills drawn by episode and adjusted by kind: every draw within its row's range, the
// range well used, whole numbers where the row says so.
namespace {

struct Range {
    float low;
    float high;
    // Rows that leave this out get false from aggregate initialisation, so fractional draws are
    // accepted there.
    bool whole;
};

struct SkillCase {
    const char* name;
    uint32_t kind;
    int level;
    Range shootingDelay;
    // The same for every draw at a given level and kind, hence no Range; the similarly spelled
    // maxPartolDist below is drawn anew each time.
    int maxPatrolDistance;
    Range patrolSpeed;
    Range howOftenStartsPatrol;
    Range maxPartolDist;
    Range runSpeed;
};

class EnemySkillsTest : public EnemyFixture {
protected:
    // Needs at least one draw, since front() seeds both extremes. For a real range of 1.0 to 3.0
    // the lowest draw must lie between 1.0 and 1.2 and the highest between 2.8 and 3.0; a whole
    // range of 1 to 3 must produce both 1 and 3.
    void ExpectDraws(const char* label, const std::vector<float>& draws, Range r)
    {
        float lo = draws.front(), hi = draws.front();
        for (float d : draws) {
            lo = std::min(lo, d);
            hi = std::max(hi, d);
            if (r.whole) EXPECT_EQ(d, std::round(d)) << label;
        }
        EXPECT_GE(lo, r.low - 1e-5f) << label;
        EXPECT_LE(hi, r.high + 1e-5f) << label;
        // Both ends are reached, or nearly so for real ranges.
        EXPECT_LE(lo, r.low + (r.whole ? 0.0f : 0.1f * (r.high - r.low))) << label;
        EXPECT_GE(hi, r.high - (r.whole ? 0.0f : 0.1f * (r.high - r.low))) << label;
    }
};

TEST_F(EnemySkillsTest, SkillsFollowTheEpisodeRowAndTheKind)
{
    const Range W6{1, 6, true};
    // The first ten rows step the level by ten with the kind unchanged. The last three return to
    // level 5, so where they differ from the first row the kind is the cause: a tower's delay is
    // 1.5 to 3.5 instead of 1 to 3.
    const std::vector<SkillCase> cases{
        {"episode 1", MOVABLE, 5, {1.0f, 3.0f}, 6, {0.4f, 0.6f}, {1, 3, true}, {10, 14, true}, {1.4f, 1.8f}},
        {"episode 2", MOVABLE, 15, {0.9f, 2.7f}, 8, {0.5f, 0.7f}, {1, 3, true}, {12, 16, true}, {1.5f, 1.9f}},
        {"episode 3", MOVABLE, 25, {0.8f, 2.5f}, 10, {0.6f, 0.8f}, {1, 2, true}, {14, 18, true}, {1.6f, 2.0f}},
        {"episode 4", MOVABLE, 35, {0.7f, 2.3f}, 12, {0.7f, 0.9f}, {0.5f, 3.0f}, {16, 20, true}, {1.7f, 2.1f}},
        {"episode 5 takes the last row", MOVABLE, 45, {0.6f, 2.0f}, 14, {0.5f, 0.9f}, {0, 3, true}, {10, 29, true},
         {1.8f, 2.2f}},
        {"episode 6", MOVABLE, 55, {0.5f, 2.0f}, 16, {0.7f, 1.0f}, {0, 2, true}, {12, 29, true}, {1.8f, 2.2f}},
        {"episode 7", MOVABLE, 65, {0.4f, 1.8f}, 18, {0.7f, 1.1f}, {0, 2, true}, {14, 29, true}, {1.9f, 2.2f}},
        {"episode 8", MOVABLE, 75, {0.4f, 1.6f}, 20, {0.8f, 1.1f}, {0, 1, true}, {16, 29, true}, {2.0f, 2.2f}},
        {"episode 9", MOVABLE, 85, {0.4f, 1.2f}, 20, {0.9f, 1.1f}, {0, 1, true}, {18, 29, true}, {2.0f, 2.3f}},
        {"episode 10", MOVABLE, 95, {0.4f, 1.0f}, 22, {0.9f, 1.2f}, {0, 0, true}, {18, 29, true}, {2.0f, 2.3f}},
        {"tower", TOWER, 5, {1.5f, 3.5f}, 2, {0.4f, 0.6f}, {1, 3, true}, {10, 14, true}, {1.4f, 1.8f}},
        {"emplacement", UNMOVABLE, 5, {0.7f, 2.7f}, 2, {0.4f, 0.6f}, {1, 3, true}, {10, 14, true}, {1.4f, 1.8f}},
        {"boss", BOSS, 5, {0.7f, 2.7f}, 14, {0.3f, 0.6f}, W6, {10, 29, true}, {0.8f, 1.2f}},
    };
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {10, 9, MOVABLE}, {16, 9, TOWER}, {22, 9, UNMOVABLE}, {28, 9, BOSS}});
    Load(2);
    Frames(2);
    for (const SkillCase& c : cases) {
        EnemyBodyScript* enemy = nullptr;
        for (EnemyBodyScript* e : Enemies()) {
            const std::string& n = e->enemyContainerRef->name;
            const bool match = c.kind == TOWER ? n.find("Enemy Tower") != std::string::npos
                               : c.kind == UNMOVABLE ? n.find("Enemy Container U") != std::string::npos
                               : c.kind == BOSS ? n.find("Enemy Container Boss") != std::string::npos
                                                : n.find("Enemy Container M") != std::string::npos;
            // The last match wins, which is unambiguous because the level places one enemy of each
            // kind.
            if (match) enemy = e;
        }
        ASSERT_NE(enemy, nullptr) << c.name;
        std::vector<float> shooting, patrol, often, steps, run;
        // Were the draws uniform, 400 of them would miss a given end of the widest whole range, 10
        // to 29, with a chance of 0.95^400, about one in a billion.
        for (int i = 0; i < 400; ++i) {
            enemy->SetEnemySkills(c.level);
            shooting.push_back(enemy->shootingDelay);
            patrol.push_back(enemy->enemyPatrolSpeed);
            often.push_back(enemy->howOftenStartsPatrol);
            steps.push_back(float(enemy->enemyMaxPartolDist));
            run.push_back(enemy->enemyRunSpeedNormal);
            ASSERT_EQ(enemy->enemyMaxPatrolDistance, c.maxPatrolDistance) << c.name;
            // Holds after every redraw, so the halving must start from the new normal speed: 1.6
            // gives 0.8 each time, never 0.4.
            ASSERT_FLOAT_EQ(enemy->enemyRunSpeedInMud, enemy->enemyRunSpeedNormal / 2) << c.name;
            ASSERT_FLOAT_EQ(enemy->enemyRunSpeed, enemy->enemyRunSpeedNormal) << c.name;
        }
        const std::string n = c.name;
        ExpectDraws((n + ": shootingDelay").c_str(), shooting, c.shootingDelay);
        ExpectDraws((n + ": enemyPatrolSpeed").c_str(), patrol, c.patrolSpeed);
        ExpectDraws((n + ": howOftenStartsPatrol").c_str(), often, c.howOftenStartsPatrol);
        ExpectDraws((n + ": enemyMaxPartolDist").c_str(), steps, c.maxPartolDist);
        ExpectDraws((n + ": enemyRunSpeedNormal").c_str(), run, c.runSpeed);
    }
}

} // namespace
