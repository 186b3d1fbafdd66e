// The button dispatcher: every row reaches its action, the blocker column, the ignored
// and unknown names, and the rating gate.
#include <functional>

#include "UiFixture.h"
#include "core/LocalizationScript.h"
#include "platform/app/Log.h"
#include "platform/ui/EventSystem.h"
#include "player/PlayerControllerScript.h"

namespace {

// Each test starts in level 5, late enough for pausing to be allowed. Level 5 lies in episode 1,
// and the level after it is 6; the expected pages and requests below rest on that.
class DispatchTest : public UiFixture {
public:
    void SetUp() override
    {
        StartScene("5");
        Seconds(2.5f);
    }
    // Presses a button of the given name the way the engine's button events do.
    void Press(const std::string& name)
    {
        // The dispatcher takes no argument: it reads the name of the object selected in the event
        // system. A bare object with the right name is therefore enough, without a button
        // component or a place in the canvas. It is destroyed only after the action has read it.
        engine::GameObject* button = runtime->CreateGameObject(name);
        engine::EventSystem::Current().SetSelectedGameObject(button);
        Ui().ExecutePressedButtonsAction();
        runtime->Destroy(button);
    }
    // The cover that holds off further presses while an action plays out.
    bool Blocked() const { return Shown("Inactive Panel"); }
    PlayerControllerScript* Player() const { return runtime->FindObjectOfType<PlayerControllerScript>(); }
};

// The rows run in order in one world, and many build on what earlier rows left behind. Info is
// opened before it is closed, the levels menu goes from episode 1 to 2 and back to 1, and pause
// comes before settings and unpause. A new row must fit the state at its place, and moving one can
// break those after it.
TEST_F(DispatchTest, EveryRowReachesItsAction)
{
    using Check = std::function<bool(DispatchTest&)>;
    // blocker is whether the press cover must be up right after the press, and done checks the
    // action's own effect at the same moment.
    struct Row {
        const char* name;
        bool blocker;
        Check done;
    };
    // These helpers build checks that keep only the pointer they are given. That holds because the
    // rows pass string literals, which live as long as the program.
    auto shown = [](const char* path) { return [path](DispatchTest& t) { return t.Shown(path); }; };
    auto requested = [](const char* level) {
        return [level](DispatchTest&) { return GameManagerScript::staticSelectedCurrentScene == level; };
    };
    auto bonus = [](const char* type) { return [type](DispatchTest& t) { return t.Ui().bonusTypeUsed == type; }; };
    // For rows where only the log lines, the blocker and the click sound are checked.
    auto nothing = [](DispatchTest&) { return true; };
    // Later Rating must clear the flag that Yes Rate has just set, so star 3 starts from an
    // unrated game. The bonus type is mostly the rest of the button's name, but the Ads buttons
    // differ: "Z Ads_01" must arrive as "Z Bonus_Ads_01".
    const Row rows[] = {
        {"Button Info", true, shown("Info Menu Panel")},
        {"Button Share", true, nothing},
        {"Button Open Ads Bonuse Menu", false, nothing},
        {"Button Close Ads Menu Panel", false, nothing},
        {"Button Reward Info Confirm OK", false, [](DispatchTest& t) { return t.Ui().isAllowedToChangePauseStatusByPlayer; }},
        {"Button Close IMP", false, [](DispatchTest& t) { return !t.Shown("Info Menu Panel"); }},
        {"Button Update PlayStore", false, nothing},
        {"Button Later Update", false, nothing},
        {"Button Quit Game", true, shown("Quit Menu Panel")},
        {"Button Close QMP", false, [](DispatchTest& t) { return !t.Shown("Quit Menu Panel"); }},
        {"Button Confirm Quit", false, [](DispatchTest&) { return engine::Application::IsQuitRequested(); }},
        {"Button Yes Rate", false, [](DispatchTest& t) { return t.Gm().wasGameRatedInGooglePlayStore; }},
        {"Button Later Rating", false, [](DispatchTest& t) { return !t.Gm().wasGameRatedInGooglePlayStore; }},
        {"Button star 3", false, [](DispatchTest& t) { return t.Gm().wasGameRatedInGooglePlayStore; }},
        {"Button No Rating", false, [](DispatchTest& t) { return t.Gm().wasGameRatedInGooglePlayStore; }},
        {"Button Manage Sound (2)", true, [](DispatchTest& t) { return t.Gm().soundEffectsVolume == 0.0f; }},
        {"Button Manage Music", true, [](DispatchTest& t) { return t.Gm().musicVolume == 0.0f; }},
        {"Button Open Levels Menu", true, shown("Levels Menus Container/Levels Menu Episode 1")},
        {"Button Navigate Next Level Menu", true, shown("Levels Menus Container/Levels Menu Episode 2")},
        {"Button Navigate Previous Level Menu", true, shown("Levels Menus Container/Levels Menu Episode 1")},
        {"Button Navigate Back From Levels Menu", true, [](DispatchTest& t) { return t.Ui().isAllowedToChangePauseStatusByPlayer; }},
        {"Level Icon 4", false, nothing},
        {"Button Pause", true, [](DispatchTest& t) { return t.Ui().isGamePaused; }},
        {"Button Settings", true, shown("Pause Menu Panel/Buttons Settings Panel")},
        {"Button Unpause", true, shown("Level UI Panel/Button Pause")},
        {"Button Video Bonus A", true, bonus("A")},
        {"Button Video Bonus B", true, bonus("B")},
        {"Button Video Bonus C", true, bonus("C")},
        {"Button Video Bonus D", true, bonus("D")},
        {"Button Video Bonus E", true, bonus("E")},
        {"Button Video Bonus F", true, bonus("F")},
        {"Button Video Bonus Z Continue Game", true, bonus("Z Continue Game")},
        {"Button Video Bonus Z Ads_01", true, bonus("Z Bonus_Ads_01")},
        {"Button Video Bonus Z Ads_02", true, bonus("Z Bonus_Ads_02")},
        {"Button Video Bonus Z Ads_03", true, bonus("Z Bonus_Ads_03")},
        {"Button Video Bonus Z Ads_04", true, bonus("Z Bonus_Ads_04")},
        {"Button Video Bonus Z Ads_05", true, bonus("Z Bonus_Ads_05")},
        {"Button Video Bonus Z Ads_06", true, bonus("Z Bonus_Ads_06")},
        {"Button Restart", false, requested("5")},
        {"Button Start Next Level", true, requested("6")},
        // Requests inside the first second overwrite each other, so the level loads come last.
        {"Button Start Game", true, requested("1")},
        // Declining the offer starts the vehicle's end, which blocks presses for its explosion.
        {"Not Continue Game", true, [](DispatchTest& t) {
             PlayerControllerScript* player = t.Player();
             // Without a player the check fails instead of crashing.
             return player && player->playerMode == playerModeEnum::Dead;
         }},
    };
    bool levelRequested = false;
    for (const Row& row : rows) {
        // The previous row's blocker and animations are over; a level request is not yet handed over.
        Seconds(levelRequested ? 0.6f : 1.2f);
        // Set after the wait, so Restart itself still gets the full 1.2 seconds and only the three
        // rows behind it get 0.6.
        levelRequested = levelRequested || std::string(row.name) == "Button Restart";
        // A new capture for each row, so a line logged by an earlier press cannot satisfy this
        // one.
        engine::LogCapture log;
        Press(row.name);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Message, std::string("pressed button name = ") + row.name)) << row.name;
        EXPECT_FALSE(log.Contains(engine::LogLevel::Message, "Nie rozpoznalem przycisku!")) << row.name;
        // Read with no frame in between, because the blocker goes away again by itself after a
        // while.
        EXPECT_EQ(Blocked(), row.blocker) << row.name;
        EXPECT_TRUE(row.done(*this)) << row.name;
        EXPECT_TRUE(SoundPlays("FX UI - Button - Default")) << row.name;
    }
}

TEST_F(DispatchTest, WeaponChangeReachesTheVehicleAndLeavesNoBlocker)
{
    auto* player = runtime->FindObjectOfType<PlayerControllerScript>();
    ASSERT_NE(player, nullptr);
    // Ammunition for Weapon_B gives the change another weapon to turn to. The test asks only that
    // the weapon differs afterwards, not which one it is.
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_B, 10);
    weaponTypeEnum before = player->currentWeaponType;
    Press("Button Weapon Change");
    EXPECT_NE(player->currentWeaponType, before);
    EXPECT_FALSE(Blocked());
}

TEST_F(DispatchTest, SelectNamesAreIgnoredAndUnknownNamesSaidSo)
{
    engine::LogCapture log;
    Press("Button Select Weapon");
    // Not even the line with the pressed name is logged: a select name is dropped before the log
    // and the click sound. An unknown name, below, gets both but raises no blocker.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(SoundPlays("FX UI - Button - Default"));
    Press("Button Nothing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Nie rozpoznalem przycisku!"));
    EXPECT_TRUE(SoundPlays("FX UI - Button - Default"));
    EXPECT_FALSE(Blocked());
}

TEST_F(DispatchTest, TheRatingGateAsksAfterEnoughFinishedLevels)
{
    GameManagerScript& gm = Gm();
    gm.isRatingEnabled = true;
    gm.wasGameRatedInGooglePlayStore = false;
    // The panel is made here and put into the menu's slot, so its active flag tells whether the
    // gate asked.
    engine::GameObject* panel = runtime->CreateGameObject("Rate Game Panel");
    panel->SetActive(false);
    Ui().rateGameGPSPanel = panel;
    // Three awards use one counter, one or two awards another, and the limits differ. With three
    // awards a count of 5 passes on and 6 asks; with fewer, 9 passes on and 10 asks.
    struct Case {
        int awards;
        int counterBefore;
        bool asks;
    };
    const Case cases[] = {{3, 0, false}, {3, 5, false}, {3, 6, true}, {2, 9, false}, {1, 10, true}};
    for (const Case& c : cases) {
        // Set anew for each case, because a gate that does not ask moves the selection on to "6".
        GameManagerScript::staticSelectedCurrentScene = "5";
        gm.collectedAwardsAmount = c.awards;
        // A reference, so that the preset below and the checks after the gate work on the same
        // static counter the gate uses.
        int& counter = c.awards > 2 ? GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3
                                    : GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2;
        counter = c.counterBefore;
        panel->SetActive(false);
        Ui().RunRatingGate();
        EXPECT_EQ(panel->GetActiveSelf(), c.asks) << c.awards << " awards, counter " << c.counterBefore;
        // When the gate asks, the next level is not requested yet and the selection stays at "5".
        EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, c.asks ? "5" : "6");
        if (c.asks) {
            EXPECT_EQ(counter, 0) << "showing the panel starts the count again";
        } else if (c.awards > 2) {
            // A finished level that does not lead to the question is counted: 0 becomes 1 and 5
            // becomes 6.
            EXPECT_EQ(counter, c.counterBefore + 1);
        }
    }
    gm.wasGameRatedInGooglePlayStore = true;
    // The same awards and count that made the third case ask, so only the rated flag can keep the
    // panel hidden.
    GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3 = 6;
    gm.collectedAwardsAmount = 3;
    panel->SetActive(false);
    Ui().RunRatingGate();
    EXPECT_FALSE(panel->GetActiveSelf()) << "a rated game never asks";
}

TEST_F(DispatchTest, TheLastLevelHasNoNextLevel)
{
    // With rating switched off the gate has nothing to ask and turns straight to the next level.
    Gm().isRatingEnabled = false;
    Gm().currentLevelName = "100";
    GameManagerScript::staticSelectedCurrentScene = "100";
    Ui().RunRatingGate();
    // Longer than the second a request waits before it reaches the loader, so a request made by
    // mistake would show up as loading.
    Seconds(1.5f);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "100");
    EXPECT_FALSE(LoadingManagerScript::Instance->_isLoading);
    Gm().currentLevelName = "99";
    Ui().RunRatingGate();
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "100");
}

} // namespace
