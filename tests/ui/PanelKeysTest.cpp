// Keys on the panels that end or interrupt a level: each takes the focus where a slip costs
// least, the fire controls never press a menu button, and back takes the panel's own way out.
#include "UiFixture.h"
#include "platform/app/Log.h"
#include "player/PlayerControllerScript.h"

namespace {

// Brings up result, quit and continue panels, then presses keys or pad buttons and checks the
// focused button, the log of pressed buttons or the selected scene. Results are forced by setting
// the game status rather than by playing to the finish. Most tests first start level 1 and press a
// driving key, so that the keyboard is the latest input when the panel opens. The half-second
// waits matter, as one test shows that a pad press right at the opening is ignored.
class PanelKeysTest : public UiFixture {
protected:
    // A level under way, driven with keys, as a keyboard player has it.
    void StartLevelWithKeys()
    {
        StartScene("1");
        Seconds(2.5f);
        Key(SDL_SCANCODE_W);
    }
    void EndLevel(gameStatusEnum status, int awards = 0)
    {
        // Awards and status must both be set before the call that acts on them.
        Gm().collectedAwardsAmount = awards;
        Gm().gameStatus = status;
        Gm().SetGameElementsAccordinglyToGameStatus();
        Seconds(0.5f); // the manager saves first
    }
    // Press and release each get a frame of their own, so the game sees the button go down and
    // come up.
    void Pad(SDL_GameControllerButton button)
    {
        Input().InjectGamepadButton(0, button, true);
        Frames(1);
        Input().InjectGamepadButton(0, button, false);
        Frames(1);
    }
    // A placeholder replaces a null focus, so a failed comparison still prints something readable.
    std::string Focused() const { return Ui().GetFocusedButton() ? Ui().GetFocusedButton()->name : "<none>"; }
    PlayerControllerScript& Player() const { return *runtime->FindObjectOfType<PlayerControllerScript>(); }
};

struct FocusCase {
    const char* name;
    gameStatusEnum status;
    int awards;
    const char* focused;
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class PanelFocusTest : public PanelKeysTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(PanelFocusTest, APanelThatEndsTheLevelFocusesTheWayOnAndFireNeverPressesIt)
{
    const FocusCase& c = GetParam();
    StartLevelWithKeys();
    EndLevel(c.status, c.awards);
    EXPECT_EQ(Focused(), c.focused) << "shown at once to a player on keys";
    // Capturing starts once the panel is up, so only presses made on it are counted.
    engine::LogCapture log;
    for (int i = 0; i < 10; ++i) {
        Key(SDL_SCANCODE_SPACE);
        Frames(4);
    }
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("pressed button name"), std::string::npos) << "Space fires, it presses nothing";
    EXPECT_FALSE(Shown("Levels Menus Container"));
    Key(SDL_SCANCODE_RETURN);
    // The same log does record a press by Return, which proves that the silence during the Space
    // presses was real.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, std::string("pressed button name = ") + c.focused));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFocusTest,
    ::testing::Values(FocusCase{"Success", gameStatusEnum::Succeded, 2, "Button Start Next Level"},
                      FocusCase{"NoAwards", gameStatusEnum::NotSucceded, 0, "Button Restart Succeded"},
                      FocusCase{"GameOver", gameStatusEnum::GameOver, 0, "Button Restart Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelKeysTest, ThePadsFireButtonWaitsBeforeItPressesOnAPanelThatOpensInPlay)
{
    StartLevelWithKeys();
    Gm().collectedAwardsAmount = 1;
    Gm().gameStatus = gameStatusEnum::Succeded;
    Gm().SetGameElementsAccordinglyToGameStatus();
    // EndLevel would wait half a second and miss the moment under test, so the panel is polled
    // frame by frame and A is pressed as soon as it shows.
    for (int frame = 0; frame < 30 && !Shown("Succeded Menu Panel"); ++frame) Frames(1);
    ASSERT_TRUE(Shown("Succeded Menu Panel"));
    Pad(SDL_CONTROLLER_BUTTON_A); // still firing as the panel comes up
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
    Seconds(0.5f);
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "2") << "then A confirms NEXT";
}

TEST_F(PanelKeysTest, TheQuitDialogFocusesStaying)
{
    StartScene("0");
    Seconds(0.5f);
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(Shown("Quit Menu Panel"));
    // The focus is read a frame after the panel appears.
    Frames(1);
    EXPECT_EQ(Focused(), "Button Close QMP");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("Quit Menu Panel"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(PanelKeysTest, BackDeclinesTheContinueOffer)
{
    StartLevelWithKeys();
    // A loss of 500 health brings up the continue offer; the change runs as a coroutine, hence the
    // frames that follow.
    Player().StartCoroutine(Player().ModifyPlayerHealthByGivenValue(-500.0f, 0.0f));
    Frames(2);
    ASSERT_TRUE(Shown("Continue Game Menu Panel"));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("Continue Game Menu Panel"));
    EXPECT_EQ(Player().playerMode, playerModeEnum::Dead);
    // Game time must run at normal speed again after the offer is declined; the failed panel
    // follows only later.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(7.0f);
    ASSERT_TRUE(Shown("Failed Menu Panel"));
    Seconds(0.6f);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown("Levels Menus Container")) << "game over: back goes to the level pages";
}

TEST_F(PanelKeysTest, BackOnAResultGoesToTheLevelPagesAndBackAgainReturnsToIt)
{
    StartLevelWithKeys();
    EndLevel(gameStatusEnum::Succeded, 1);
    ASSERT_TRUE(Shown("Succeded Menu Panel"));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown("Levels Menus Container"));
    AfterBlocker();
    Key(SDL_SCANCODE_ESCAPE);
    // Longer than the pages take to close, so the result panel can be checked on its own.
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Levels Menus Container"));
    EXPECT_TRUE(Shown("Succeded Menu Panel"));
    // Going back and forth must neither restart the level nor move on to the next.
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
}

} // namespace
