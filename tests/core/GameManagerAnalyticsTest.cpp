/*
 * Runs a GameManagerScript against a fake analytics service and checks which events it reports,
 * with which parameters and in which order. StartLevel adds the manager and runs one frame, after
 * which "Level Started" is recorded; the later events come from calls the tests make themselves.
 * The fake keeps events in a list, so in a started level index 0 is the start and the events under
 * test follow from index 1.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/Services.h"

namespace {

using engine::AnalyticsParameter;
using engine::FakeAnalyticsService;
using Parameters = std::vector<AnalyticsParameter>;

class GameManagerAnalyticsTest : public GameCoreFixture {
protected:
    GameManagerScript* StartLevel(const std::string& level, bool analyticsOn)
    {
        // The switch and the level are in place before the manager exists, so its first frame
        // already sees both.
        settings->isAnalyticsEnabled = analyticsOn;
        GameManagerScript* gm = AddGameManager(level);
        Frames(1);
        return gm;
    }
    static std::string Version() { return std::string(engine::Application::Version()); }
    engine::ScopedService<engine::AnalyticsService, FakeAnalyticsService> analytics;
};

TEST_F(GameManagerAnalyticsTest, EventsCarryTheirParametersInOrder)
{
    GameManagerScript* gm = StartLevel("7", true);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "Level Started");
    // The level was given as the text "7" but is reported as a number. The space at the end of
    // "App Version " belongs to the key and is compared too.
    EXPECT_EQ(analytics->events[0].parameters, (Parameters{{"App Version ", Version()}, {"Level Nr", 7}}));

    gm->collectedAwardsAmount = 2;
    // Reported as 59: the played time is cut to whole seconds, not rounded to 60.
    gm->playedTime = 59.9f;
    gm->AnalyticsGameOver("1.5, -2");
    gm->AnalyticsBonus("Z Continue Game");
    const Parameters common = {{"App Version ", Version()}, {"Level Nr", 7}, {"Awards Collected", 2}, {"Played Time", 59}};
    Parameters gameOver = common, bonus = common;
    // A parameter that belongs to one event comes after the four common ones, and the comparison
    // includes this order.
    gameOver.push_back({"Player Position", std::string("1.5, -2")});
    bonus.push_back({"Bonus Type", std::string("Z Continue Game")});
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[1].name, "Game Over");
    EXPECT_EQ(analytics->events[1].parameters, gameOver);
    EXPECT_EQ(analytics->events[2].name, "Bonus");
    EXPECT_EQ(analytics->events[2].parameters, bonus);
}

TEST_F(GameManagerAnalyticsTest, TheStatusReactionsReportTheLevelsEnd)
{
    struct Case {
        gameStatusEnum status;
        const char* event;
    };
    for (const Case& c : {Case{gameStatusEnum::Succeded, "Level Completed"},
             Case{gameStatusEnum::NotSucceded, "Level Incompleted"}}) {
        // Both cases share one fake service, so the list is emptied to make index 0 the start
        // event again.
        analytics->events.clear();
        GameManagerScript* gm = StartLevel("3", true);
        gm->gameStatus = c.status;
        gm->SetGameElementsAccordinglyToGameStatus();
        ASSERT_EQ(analytics->events.size(), 2u) << c.event;
        EXPECT_EQ(analytics->events[1].name, c.event);
        EXPECT_EQ(analytics->events[1].parameters[2], (AnalyticsParameter{"Awards Collected", 0}));
        // The manager of this case is destroyed, and a frame run, before the next case adds its
        // own.
        runtime->Destroy(&gm->GetGameObject());
        Frames(1);
    }
}

TEST_F(GameManagerAnalyticsTest, TheSwitchKeepsOnlyTheLevelStart)
{
    GameManagerScript* gm = StartLevel("4", false);
    gm->gameStatus = gameStatusEnum::NotSucceded;
    gm->SetGameElementsAccordinglyToGameStatus();
    // With the switch off, neither the status reaction nor these direct calls may add an event.
    gm->AnalyticsLevelCompleted();
    gm->AnalyticsGameOver("0, 0");
    gm->AnalyticsBonus("A");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "Level Started");
}

TEST_F(GameManagerAnalyticsTest, TheStartMenuReportsNothing)
{
    StartLevel("0", true);
    // Further frames are run so that an event reported later than the first frame would also be
    // caught.
    Frames(5);
    EXPECT_TRUE(analytics->events.empty());
}

} // namespace
