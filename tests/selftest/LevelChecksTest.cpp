/*
 * Runs the level checker on small scenes and compares its log lines and counters with what the
 * scene holds. LevelChecksTest builds a complete level and then spoils parts of it, whereas
 * StartSceneChecksTest uses scene number 0 and places no level objects. The checker starts
 * switched off; Run turns it on and steps the frames, while ExecuteTests repeats the checks at
 * once. In automatic mode it also moves the selected level number on and loads the level scene if
 * that number is in range.
 */
#include <gtest/gtest.h>

#include "SelfTestFixture.h"
#include "platform/assets/SceneManager.h"

using engine::LogLevel;

namespace {

// Level 7 built with everything a level must hold: one player, one finish, three awards
// and camera limits 10 apart.
class LevelChecksTest : public SelfTestFixture {
protected:
    LevelChecksTest() : SelfTestFixture("7")
    {
        // The player and the finish are counted by tag, while the camera limits are looked up by
        // name, so both strings matter here.
        Tagged("Player Body", "Player");
        Tagged("Finish Position(Clone)", "Finish");
        for (int i = 0; i < 3; ++i) Tagged("Award(Clone)", "Cheese");
        topLeft = Tagged("Camera Limit Top-Left", "Untagged", {0, 10, 0});
        Tagged("Camera Limit Bottom-Right", "Untagged", {10, 0, 0});
        checker = AddChecker<ATC_FunctionalityScript>("ATC_Functionality");
    }
    // The prefix carries the scene number given to the fixture, so a line counts only if it was
    // logged for level 7.
    bool Logged(const std::string& text) const { return log.Contains(LogLevel::Error, "Level Nr = 7 | " + text); }

    engine::GameObject* topLeft;
    ATC_FunctionalityScript* checker;
};

TEST_F(LevelChecksTest, DormantUntilSwitchedOnThenChecksTheLevelAfterItsDelay)
{
    EXPECT_FALSE(checker->GetGameObject().GetActiveSelf());
    Frames(30);
    EXPECT_EQ(ATC_FunctionalityScript::testsTotal, 0);

    checker->GetGameObject().SetActive(true);
    Frames(5); // 0.1 s is six frames away
    EXPECT_EQ(ATC_FunctionalityScript::testsTotal, 0);
    // That makes seven frames in all, just past the delay, and the six checks have run once.
    Frames(2);
    EXPECT_EQ(ATC_FunctionalityScript::testsTotal, 6);
    EXPECT_EQ(ATC_FunctionalityScript::testsPassed, 6);
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "------- Testing of ATC_Functionality on Platform ANDROID result: ------- \n testsTotal = 6\n"
        " testsPassed = 6\n testsFailed = 0\n --- Final Result : PASSED ---"));
}

TEST_F(LevelChecksTest, CountsOfMandatoryObjectsAreExact)
{
    Tagged("Second Player", "Player");
    Tagged("Award(Clone)", "Cheese")->SetActive(false); // inactive objects are not found
    // The name stays and the tag goes, which is enough for the finish not to be counted.
    runtime->Find("Finish Position(Clone)")->tag = "Untagged";
    Run(*checker, 7);
    EXPECT_TRUE(Logged("ATC_Check_MandatoryElement_Player FAILED. Expected 1, but is 2"));
    EXPECT_TRUE(Logged("ATC_Check_MandatoryElement_FinishPoint FAILED. Expected 1, but is 0"));
    // The fourth award is inactive, so the count stays at 3 and this check passes. Of the six
    // checks just the two above fail.
    EXPECT_FALSE(Logged("ATC_Check_MandatoryElement_Award FAILED. Expected 3, but is 4"));
    EXPECT_EQ(ATC_FunctionalityScript::testsFailed, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "------- Testing of ATC_Functionality on Platform ANDROID result: ------- \n testsTotal = 6\n"
        " testsPassed = 4\n testsFailed = 2\n --- Final Result : FAILED ---"));
}

TEST_F(LevelChecksTest, CameraLimitsMustExistAndSpanMoreThanOneByThree)
{
    // Distances are signed, right minus left and top minus bottom, with the other corner fixed at
    // (10,0). The bounds are exclusive: 10 - 9 = 1 and 3 - 0 = 3 both fail, while 3.5 passes.
    // Corners in the wrong order give 10 - 12.5 = -2.5 and fail too.
    struct Case {
        engine::Vector3 topLeft;
        bool passes;
        const char* distances;
    } cases[] = {
        {{0, 3.5f, 0}, true, ""},
        {{0, 3, 0}, false, "observed_DistanceX = 10, observed_DistanceY = 3"},
        {{9, 10, 0}, false, "observed_DistanceX = 1, observed_DistanceY = 10"},
        {{12.5f, 10, 0}, false, "observed_DistanceX = -2.5, observed_DistanceY = 10"},
    };
    Run(*checker, 1); // finds the game manager; its own run is still ahead
    for (const Case& c : cases) {
        topLeft->GetTransform().SetPosition(c.topLeft);
        log.Clear();
        // Earlier cases have left their failures in the counter, so the increase is compared.
        const int failed = ATC_FunctionalityScript::testsFailed;
        checker->ExecuteTests();
        EXPECT_EQ(ATC_FunctionalityScript::testsFailed - failed, c.passes ? 0 : 1) << c.distances;
        if (!c.passes)
            EXPECT_TRUE(Logged(std::string("ATC_Check_MainCameraPositionRange FAILED. because ") + c.distances));
    }

    runtime->Destroy(topLeft);
    // The checker has now been on for two frames, below the six after which it would run by itself
    // and add to the log.
    Frames(1);
    log.Clear();
    checker->ExecuteTests();
    EXPECT_TRUE(Logged("ATC_Check_MandatoryElement_CameraLimitTopLeft FAILED. Expected to find Camera Limit Top-Left"));
    // With one corner gone both distances are given as 0, though the other corner is still there,
    // so the range check fails along with the search for the object.
    EXPECT_TRUE(Logged("ATC_Check_MainCameraPositionRange FAILED. because observed_DistanceX = 0, observed_DistanceY = 0"));
}

TEST_F(LevelChecksTest, SummariesAddUpOverEveryRunOfTheProcess)
{
    Run(*checker, 7);
    Tagged("Second Player", "Player");
    auto* next = AddChecker<ATC_FunctionalityScript>("ATC_Functionality Next");
    // The first run passed all six checks. This one sees two players and passes five, hence 11 of
    // 12 and one failure.
    Run(*next, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "------- Testing of ATC_Functionality Next on Platform ANDROID result: ------- \n testsTotal = 12\n"
        " testsPassed = 11\n testsFailed = 1\n --- Final Result : FAILED ---"));
}

TEST_F(LevelChecksTest, AutomaticRunLoadsTheNextLevelUpToTheLastOne)
{
    checker->isAutomatic = true;
    // 0.2 s is twelve frames on top of the six before the checks, so 30 frames leave room for both
    // steps.
    checker->delayLoadNextLevel = 0.2f;
    checker->endLevelNr = 7;
    Run(*checker, 30);
    // The number moves on, but level 8 lies past the last level of the run.
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "8");
    // The number is held twice, as text in the static field and as an integer in the manager, and
    // both must move from 7 to 8.
    EXPECT_EQ(manager->currentSceneNumber, 8);
    EXPECT_EQ(engine::SceneManager::Get().GetActiveSceneName(), "");
    EXPECT_EQ(ATC_FunctionalityScript::testsTotal, 6);
}

class StartSceneChecksTest : public SelfTestFixture {
protected:
    StartSceneChecksTest() : SelfTestFixture("0")
    {
        checker = AddChecker<ATC_FunctionalityScript>("ATC_Functionality");
        checker->isAutomatic = true;
    }
    ATC_FunctionalityScript* checker;
};

TEST_F(StartSceneChecksTest, CanSelectStartBeginsAtTheStartLevelInsteadOfTheNextOne)
{
    struct Case {
        bool canSelectStart;
        const char* selected;
    } cases[] = {{true, "5"}, {false, "4"}};
    for (const Case& c : cases) {
        GameManagerScript::staticSelectedCurrentScene = "0";
        // Without the choice of a start, the run goes on from this 3 to 4. The static text is put
        // back to 0 because the case before changed it, and it is not the number that gets counted
        // up.
        manager->currentSceneNumber = 3;
        auto* run = AddChecker<ATC_FunctionalityScript>("Run");
        run->isAutomatic = true;
        run->canSelectStart = c.canSelectStart;
        run->startLevelNr = 5;
        run->endLevelNr = 0; // nothing loads
        Run(*run, 10);
        EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, c.selected);
    }
    EXPECT_EQ(ATC_FunctionalityScript::testsTotal, 0); // the start scene holds no level to check
}

TEST_F(StartSceneChecksTest, LoadsTheLevelSceneWhenTheStartIsInRange)
{
    checker->canSelectStart = true;
    checker->startLevelNr = 2;
    // Start and end are equal, so the last level itself still counts as in range.
    checker->endLevelNr = 2;
    Run(*checker, 10);
    EXPECT_EQ(engine::SceneManager::Get().GetActiveSceneName(), ATC_FunctionalityScript::LEVEL_SCENE);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "2");
}

} // namespace
