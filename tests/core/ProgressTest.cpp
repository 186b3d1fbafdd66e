/*
 * Pins the rules for level progress and points by calling the manager's methods directly, without
 * playing a level. Every test starts from a menu manager with fresh progress, then overwrites its
 * public fields or the shared settings and compares the result. Level names and numbers count from
 * 1 and array entries from 0. An entry of 0 is a locked level, 1 to 3 are the awards won and 4 is
 * open but unfinished.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GameCoreFixture.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"

namespace {

class ProgressTest : public GameCoreFixture {
protected:
    void SetUp() override { gm = AddGameManager("0"); }
    GameManagerScript* gm = nullptr;
};

TEST_F(ProgressTest, EpisodesAndPoints)
{
    struct Case {
        int level, episode, awards, points;
    };
    // The points fit 5 per level number plus 30 per episode number for an award: level 12 lies in
    // episode 2, so two awards give 60 + 2 * 60 = 180. No awards, or four of them, give 0, without
    // even the points for finishing. Levels 10 and 11 mark the border between two episodes.
    const Case cases[] = {{0, 1, 0, 0},   {1, 1, 3, 95},  {10, 1, 1, 80},  {11, 2, 0, 0},
                          {12, 2, 2, 180}, {31, 4, 4, 0}, {100, 10, 3, 1400}, {101, 11, 1, 835}};
    for (const Case& c : cases) {
        EXPECT_EQ(gm->GetEpisodeNrForGivenLevel(c.level), c.episode) << c.level;
        EXPECT_EQ(gm->CalculateLevelPointsForGivenLevelNumber(c.awards, c.level), c.points) << c.level;
    }
    EXPECT_EQ(gm->GetPintsPerAwardForGivenLevel(12), 60);
    EXPECT_EQ(gm->CalculatePointsForFinishingGivenLevel(12), 60);
}

TEST_F(ProgressTest, FreshInstallOpensLevelOneOnly)
{
    ASSERT_EQ(gm->levelsStatusArray.size(), 100u);
    EXPECT_EQ(gm->levelsStatusArray[0], 4);
    EXPECT_EQ(gm->levelsStatusArray[1], 0);
    engine::LogCapture log;
    EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "totalPointsAmount = 0"));
}

TEST_F(ProgressTest, UpdateAtSuccess)
{
    // improvedBefore is the flag as an earlier run left it, which lets a row show whether the
    // update sets it, clears it or leaves it alone.
    struct Case {
        std::vector<int> before;
        std::string level;
        int awards;
        bool improvedBefore;
        std::vector<int> after;
        bool improved;
    };
    const Case cases[] = {
        {{4, 0, 0}, "1", 2, false, {2, 4, 0}, true},  // first completion opens the next
        {{2, 4, 0}, "1", 2, true, {2, 4, 0}, false},  // replay, same result
        {{2, 4, 0}, "1", 3, false, {3, 4, 0}, true},  // replay, better; level 2 stays open
        {{3, 3, 4}, "3", 1, true, {3, 3, 1}, false},  // last level: stored, not "improved"
        {{0, 4, 0}, "1", 3, true, {0, 4, 0}, true},   // locked entry: unchanged, flag kept
        {{7, 4, 0}, "1", 3, false, {7, 4, 0}, false}, // entry out of range: unchanged
    };
    for (const Case& c : cases) {
        gm->levelsStatusArray = c.before;
        gm->currentLevelName = c.level;
        gm->collectedAwardsAmount = c.awards;
        gm->isResultImproved = c.improvedBefore;
        gm->UpdateLevelsStatusArray();
        EXPECT_EQ(gm->levelsStatusArray, c.after) << c.level;
        EXPECT_EQ(gm->isResultImproved, c.improved) << c.level;
    }
    // Level 1 with two awards gives 65 and level 2 with three gives 10 + 90 = 100. The open,
    // locked and out-of-range entries add nothing.
    gm->levelsStatusArray = {2, 3, 4, 0, 7};
    EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), 65 + 100);
}

TEST_F(ProgressTest, PointsOfACraftedSaveSaturateInsteadOfOverflowing)
{
    // 60 000 finished levels of three awards sum to about 9.5e9 points.
    gm->levelsStatusArray.assign(60'000, 3);
    EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), std::numeric_limits<int>::max());
    gm->levelsStatusArray.assign(20'000, 3); // about 1.0e9: still exact
    // Finishing gives 5 * (1 + ... + 20000) = 1,000,050,000. The awards add 19,750,500, which fits
    // an episode number that stays at 11 for all levels above 100.
    EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), 1'019'800'500);
}

TEST_F(ProgressTest, AnUnboundedLevelsAmountIsRefused)
{
    engine::LogCapture log;
    // One value below the range, the first above it and a huge one; all fall back to a single open
    // level, so the array is never empty or enormous.
    for (const int refused : {-1, ApplicationBuildSettingsScript::MAX_LEVELS_IN_GAME + 1, 2'000'000'000}) {
        settings->levelsAmountInGame = refused;
        gm->ResetLevelsStatusArray();
        EXPECT_EQ(gm->levelsStatusArray, std::vector<int>{4}) << refused;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelsAmountInGame 2000000000 refused: a build has 0 to 10000 levels"));
    // The maximum itself is still accepted.
    settings->levelsAmountInGame = ApplicationBuildSettingsScript::MAX_LEVELS_IN_GAME;
    gm->ResetLevelsStatusArray();
    EXPECT_EQ(gm->levelsStatusArray.size(), 10000u);
}

// The first levels below the requested one get random results, the requested one becomes 4 and the
// rest stay 0. The range 0 to 9 is narrowed to 1 to 3, because other values are not results of a
// finished level.
TEST_F(ProgressTest, TestModeGeneration)
{
    settings->levelsAmountInGame = 10;
    engine::Random::InitState(7);
    gm->levelsStatusArray.assign(10, 0);
    gm->GenerateGivenValuesToLevelsStatusArray(5, 0, 9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(gm->levelsStatusArray[i], 1);
        EXPECT_LE(gm->levelsStatusArray[i], 3);
    }
    EXPECT_EQ(gm->levelsStatusArray[4], 4);
    for (int i = 5; i < 10; ++i) EXPECT_EQ(gm->levelsStatusArray[i], 0);

    engine::LogCapture log;
    gm->GenerateGivenValuesToLevelsStatusArray(5, 3, 2);
    // An inverted range is reported once for each of the four entries that needed a number.
    EXPECT_EQ(log.Count("TEST MODE could not generate numbers in requested range."), 4u);

    // Asking for 50 levels of 10 is cut to the array's length, so the last entry becomes the open
    // one.
    gm->GenerateGivenValuesToLevelsStatusArray(50, 1, 3);
    EXPECT_EQ(gm->levelsStatusArray[9], 4);
    std::vector<int> before = gm->levelsStatusArray;
    gm->GenerateGivenValuesToLevelsStatusArray(0, 1, 3);
    EXPECT_EQ(gm->levelsStatusArray, before);
}

} // namespace
