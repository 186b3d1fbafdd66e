// Pause and unpause in a level: when they are allowed, what they freeze, their timing in
// real time, focus loss and the settings sub-panel.
#include "UiFixture.h"
#include "input/ControlSettingsSystem.h"
#include "platform/app/Log.h"
#include "platform/ui/Image.h"
#include "player/PlayerControllerScript.h"
#include "world/CollectableObjectScript.h"
#include "platform/ui/TextLabel.h"

namespace {

// Drives the pause code of a level through the shipped canvas: each test starts scene "1" afresh,
// taps buttons or sends focus changes, steps time on, and then reads the canvas flags, the time
// scale, the shown panels and the sounds. Two clocks matter here, because a pause stops game time
// while the seconds that the tests wait keep running. A test that needs a pause first waits 2.5 s,
// as a level refuses it for its first two seconds. Waits often come in pairs that bracket a
// deadline, one ending just before it and one just after.
class PauseTest : public UiFixture {
protected:
    void SetUp() override { StartScene("1"); }
    float Scale() const { return engine::Time::TimeScale(); }
};

TEST_F(PauseTest, PauseIsRefusedInTheFirstTwoSecondsOfALevel)
{
    Seconds(1.0f);
    Tap("Level UI Panel/Button Pause");
    EXPECT_FALSE(Ui().isGamePaused);
    EXPECT_FALSE(Shown("Pause Menu Panel"));
    EXPECT_EQ(Scale(), 1.0f);
    // Past the click blocker too: losing focus asks for pause without a press.
    Seconds(0.8f);
    // This is 1.0 + 0.8 = 1.8 s into the level, so the request is still refused although no button
    // is involved.
    runtime->BroadcastApplicationFocus(false);
    EXPECT_FALSE(Ui().isGamePaused);
    // The total is now 2.2 s, past the limit, so the press that failed before is accepted.
    Seconds(0.4f);
    Tap("Level UI Panel/Button Pause");
    EXPECT_TRUE(Ui().isGamePaused);
    EXPECT_TRUE(Shown("Pause Menu Panel"));
    EXPECT_FALSE(Shown("Level UI Panel/Button Pause")) << "the in-play controls hide";
    EXPECT_FALSE(Shown("Level UI Panel/Game Controls/Joystick"));
    EXPECT_TRUE(SoundPlays("FX UI - Pause - Activated"));
}

TEST_F(PauseTest, TheGameStandsStillWhileThePausePanelRunsAndAnimatesOutInRealTime)
{
    Seconds(2.5f);
    Tap("Level UI Panel/Button Pause");
    ASSERT_EQ(Scale(), 0.0f);
    // Taken while the scale is already 0, so the comparison after three more seconds can be exact.
    double frozenAt = engine::Time::GameTime();
    Seconds(3.0f);
    EXPECT_EQ(engine::Time::GameTime(), frozenAt);
    EXPECT_TRUE(Shown("Pause Menu Panel/Buttons Panel Pause"));

    Tap("Pause Menu Panel/Buttons Panel Pause/Button Unpause");
    EXPECT_TRUE(Shown("Level UI Panel/Button Pause")) << "the controls come back at once";
    // The closing takes between 0.4 and 0.6 s. It has to be timed in real time: with the scale at
    // 0, a wait on game time would never end.
    Seconds(0.4f);
    EXPECT_EQ(Scale(), 0.0f) << "frozen until the panel has animated out";
    EXPECT_TRUE(Ui().isGamePaused);
    Seconds(0.2f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Ui().isGamePaused);
    EXPECT_FALSE(Shown("Pause Menu Panel"));
    EXPECT_TRUE(SoundPlays("FX UI - Pause - Deactivated"));
    EXPECT_GT(engine::Time::GameTime(), frozenAt);
}

TEST_F(PauseTest, LosingFocusPausesWithoutASoundAndRegainingItDoesNotResume)
{
    Seconds(2.5f);
    runtime->BroadcastApplicationFocus(false);
    EXPECT_TRUE(Ui().isGamePaused);
    EXPECT_FALSE(SoundPlays("FX UI - Pause - Activated"));
    runtime->BroadcastApplicationFocus(true);
    // Longer than the 0.6 s within which an unpause completes, so a resume started by the
    // returning focus would show by now.
    Seconds(1.0f);
    EXPECT_TRUE(Ui().isGamePaused);
}

TEST_F(PauseTest, SettingsOpenAndCloseInsideThePausePanel)
{
    Seconds(2.5f);
    Tap("Level UI Panel/Button Pause");
    // The tap before can leave the click blocker up; without this wait the next tap could be
    // swallowed.
    AfterBlocker();
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Settings");
    EXPECT_TRUE(Ui().isSettingsPannelOpened);
    EXPECT_TRUE(Shown("Pause Menu Panel/Buttons Settings Panel"));
    AfterBlocker();
    Tap("Pause Menu Panel/Buttons Settings Panel/Sound Settings/Button Manage Music");
    EXPECT_EQ(Gm().musicVolume, 0.0f);
    AfterBlocker();
    // The same button opens and closes the settings. The flag drops at once, while the panel stays
    // visible for another 0.4 to 0.6 s.
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Settings");
    EXPECT_FALSE(Ui().isSettingsPannelOpened);
    Seconds(0.4f);
    EXPECT_TRUE(Shown("Pause Menu Panel/Buttons Settings Panel")) << "it animates out first";
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Pause Menu Panel/Buttons Settings Panel"));
    EXPECT_TRUE(Ui().isGamePaused);
}

TEST_F(PauseTest, ControlSettingsChangeInStepsWithinTheirBoundsAndAreWrittenAtOnce)
{
    Seconds(2.5f);
    Tap("Level UI Panel/Button Pause");
    AfterBlocker();
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Settings");
    AfterBlocker();
    const std::string panel = "Pause Menu Panel/Buttons Settings Panel/Control Settings/";
    auto text = [&](const std::string& path) { return Ui(panel + path).GetComponent<engine::TextLabel>()->text; };
    EXPECT_EQ(text("Size Value"), "100%");
    // The presses end exactly on the bound: the value neither passes 140% nor wraps round.
    for (int i = 0; i < 8; ++i) Tap(panel + "Button Controls Size Up");
    EXPECT_EQ(text("Size Value"), "140%") << "the size stops at its bound";
    Tap(panel + "Button Controls Opacity Down");
    Tap(panel + "Button Controls Left Handed");
    EXPECT_EQ(text("Opacity Value"), "90%");
    EXPECT_EQ(text("Button Controls Left Handed/Value"), "ON");
    EXPECT_TRUE(SoundPlays("FX UI - Button - Default"));

    // A second system built on the same runtime knows only what was stored, so it shows that the
    // changes were written without leaving the panel. The label's 140% is stored as the factor
    // 1.4.
    ControlSettingsSystem reread(*runtime);
    EXPECT_FLOAT_EQ(reread.GetControlsSize(), 1.4f);
    EXPECT_NEAR(reread.GetControlsOpacity(), 0.9f, 1e-5);
    EXPECT_TRUE(reread.IsLeftHanded());
}

TEST_F(PauseTest, AnEmptyVehicleEndsPauseRequestsAndBlocksPressesForFourSeconds)
{
    Seconds(2.5f);
    auto* player = runtime->FindObjectOfType<PlayerControllerScript>();
    ASSERT_NE(player, nullptr);
    // Without this flag the offer to continue could come between the empty vehicle and the end of
    // the level.
    Ui().wasContinueGameBonusPresentedAlready = true;  // straight to the end
    player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(-1000.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(Ui().isAllowedToChangePauseStatusByPlayer);
    EXPECT_TRUE(Shown("Inactive Panel"));
    // 3.9 s and then 0.2 s more bracket the four seconds for which presses are blocked.
    Seconds(3.9f);
    EXPECT_TRUE(Shown("Inactive Panel"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Inactive Panel"));
    // More than six seconds into the level, the refusal can no longer come from the two-second
    // rule at its start.
    runtime->BroadcastApplicationFocus(false);
    EXPECT_FALSE(Ui().isGamePaused);
}

TEST_F(PauseTest, PanelsThatCoverThePlayRefusePause)
{
    Seconds(2.5f);
    // Each panel is shown alone and hidden again, so a refusal can be put down to that one panel.
    for (const char* panel : {"Levels Menus Container", "Start Menu Panel"}) {
        Ui(panel).SetActive(true);
        Ui().ActivatePauseLevel(true);
        EXPECT_FALSE(Ui().isGamePaused) << panel;
        Ui(panel).SetActive(false);
    }
}

TEST_F(PauseTest, TheCoverFadesTheLevelInAndGoes)
{
    auto* cover = Ui("UI Cover").GetComponent<engine::Image>();
    ASSERT_TRUE(Shown("UI Cover"));
    Frames(1);
    EXPECT_GT(cover->color.a, 0.9f);
    // The fade is linear over about 1.5 s: half way, at 0.75 s, alpha is near 0.5, and at 1.55 s
    // it is exactly 0.
    Seconds(0.75f);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.05f);
    Seconds(0.8f);
    EXPECT_EQ(cover->color.a, 0.0f);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("UI Cover"));
}

TEST_F(PauseTest, TheIntroAndTheGuidesOfTheFirstLevelRunOnGameTime)
{
    EXPECT_TRUE(Shown("Scene Intro"));
    EXPECT_EQ(Ui().levelNumberLabel->text, "1");
    // 3.9 s and then 4.1 s bracket the guide's start at four seconds.
    Seconds(3.9f);
    EXPECT_FALSE(Shown("UI Guide Panel"));
    Seconds(0.2f);
    ASSERT_TRUE(Shown("UI Guide Panel"));
    Frames(2);
    EXPECT_TRUE(Shown("UI Guide Panel/Guide Joystick Walk"));
    EXPECT_FALSE(Shown("UI Guide Panel/Guide Button Fire"));
    Seconds(1.0f);
    EXPECT_FALSE(Shown("Scene Intro")) << "the intro goes after 5 seconds";
    Seconds(5.0f);
    EXPECT_FALSE(Shown("UI Guide Panel"));
    // A pause stretches the wait for the fire guide.
    Tap("Level UI Panel/Button Pause");
    // Five real seconds pass but game time stays near 10 s, so the fire guide does not come due.
    Seconds(5.0f);
    EXPECT_FALSE(Shown("UI Guide Panel"));
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Unpause");
    // About half a second of this goes to the panel animating out, which leaves roughly four
    // seconds of game time, enough to reach the fire guide near 14 s.
    Seconds(4.5f);
    EXPECT_TRUE(Shown("UI Guide Panel/Guide Button Fire"));
}

} // namespace

namespace {

// The first level teaches each supply once the vehicle picks it up.
TEST_F(PauseTest, TheFirstLevelShowsTheGuideOfAPickedUpSupply)
{
    auto* player = runtime->FindObjectOfType<PlayerControllerScript>();
    ASSERT_NE(player, nullptr);
    const struct {
        const char* supply;
        const char* guide;
    } cases[] = {{"Energy", "UI Guide Panel/Guide Collected Energy"}, {"Health", "UI Guide Panel/Guide Collected Health"}};
    // By now the walking guide has gone, so the shared guide panel is free for the supplies.
    Seconds(12.0f);
    for (const auto& c : cases) {
        // Supplies are matched by a part of their name; if several match, the last one found is
        // used.
        CollectableObjectScript* supply = nullptr;
        for (auto* s : runtime->FindObjectsOfType<CollectableObjectScript>())
            if (s->GetGameObject().name.find(c.supply) != std::string::npos) supply = s;
        ASSERT_NE(supply, nullptr) << c.supply;
        EXPECT_FALSE(Shown(c.guide));
        // The vehicle is put right on the supply instead of being driven there; the frames that
        // follow let the pickup register.
        player->GetTransform().SetPosition(supply->GetTransform().GetPosition());
        Frames(10);
        EXPECT_TRUE(Shown(c.guide)) << c.guide;
        // Both guides sit in the same panel, so the second pickup is kept apart from the first.
        Seconds(4.5f);
    }
}

} // namespace
