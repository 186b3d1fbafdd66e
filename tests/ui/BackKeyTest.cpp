// The back action (Esc, Android's back, the pad's B or Back) in each state of the menus.
#include "UiFixture.h"

namespace {

class BackKeyTest : public UiFixture {};

TEST_F(BackKeyTest, EachStateOfTheStartMenuStepsBack)
{
    StartScene("0");
    Seconds(0.5f);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown("Quit Menu Panel")) << "on the start menu back asks to quit";
    // The same action on the open question closes it and does not count as a yes.
    Key(SDL_SCANCODE_AC_BACK);
    EXPECT_FALSE(Shown("Quit Menu Panel"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    Tap("Start Menu Panel/Button Info");
    // The Info button raises the press blocker, and back is refused while it is up, so the wait
    // has to come first.
    AfterBlocker();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("Info Menu Panel"));
    EXPECT_TRUE(Shown("Start Menu Panel"));

    Tap("Start Menu Panel/Button Open Levels Menu");
    AfterBlocker();
    // The button is held for one frame and then released, so the press is seen by a frame of its
    // own.
    Input().InjectGamepadButton(0, SDL_CONTROLLER_BUTTON_B, true);
    Frames(1);
    Input().InjectGamepadButton(0, SDL_CONTROLLER_BUTTON_B, false);
    // The levels menu stays visible for about a second after back before it is hidden.
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Levels Menus Container"));
    // One press takes one step: it must not also go on to the quit question.
    EXPECT_FALSE(Shown("Quit Menu Panel"));
}

TEST_F(BackKeyTest, InALevelBackPausesClosesWhatIsOpenAndResumes)
{
    StartScene("1");
    // Long enough to get past the first seconds of a level, in which pause is refused.
    Seconds(2.5f);
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(Ui().isGamePaused);
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Settings");
    AfterBlocker();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Ui().isSettingsPannelOpened) << "first the settings close";
    EXPECT_TRUE(Ui().isGamePaused);
    Seconds(0.6f);

    Tap("Pause Menu Panel/Buttons Panel Pause/Button Open Levels Menu");
    AfterBlocker();
    Key(SDL_SCANCODE_ESCAPE);
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Levels Menus Container"));
    EXPECT_TRUE(Shown("Pause Menu Panel"));

    Tap("Pause Menu Panel/Buttons Panel Pause/Button Quit Game");
    AfterBlocker();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("Quit Menu Panel"));
    EXPECT_TRUE(Shown("Pause Menu Panel"));

    // With nothing left open above the pause panel, the same key now leaves the pause, and game
    // time must run at full speed again.
    Key(SDL_SCANCODE_ESCAPE);
    Seconds(0.6f);
    EXPECT_FALSE(Ui().isGamePaused) << "then back resumes";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(BackKeyTest, KeysFollowTheClickBlocker)
{
    StartScene("1");
    Seconds(1.0f);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Ui().isGamePaused) << "the level's first seconds refuse pause from keys too";
}

} // namespace
