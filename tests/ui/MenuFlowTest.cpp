// From the start menu into a level through the loader, by touch and by keys, and the
// sound switches kept across runs.
#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace {

class MenuFlowTest : public UiFixture {
protected:
    // Follows the static instance without a null check, so a scene must have been started first.
    LoadingManagerScript& Loader() const { return *LoadingManagerScript::Instance.Get(); }
    // Without the flag that other calls pass to reach hidden objects, Find skips inactive ones;
    // null therefore means the panel is not up.
    bool LoaderPanelShown() const { return runtime->Find("Loading Manager/Loading Panel") != nullptr; }
    // Frames until the level's scene runs, with the frames the loading panel was up.
    int RunUntilLevelStarts(int& panelFrames, int limit = 20 * FPS)
    {
        panelFrames = 0;
        for (int frame = 0; frame < limit; ++frame) {
            Frames(1);
            // Counted before the exit test, so the frame in which the level starts is included if
            // the panel is still up.
            if (LoaderPanelShown()) ++panelFrames;
            // Both conditions are needed: the scene can already be active while the loader is
            // still at work. The scene is named "1" whichever level was asked for; the level
            // itself is in currentLevelName.
            if (!Loader()._isLoading && engine::SceneManager::Get().GetActiveSceneName() == "1") return frame;
        }
        // Out of frames, 20 seconds' worth by default. Callers check for a result of 0 or more.
        return -1;
    }
};

TEST_F(MenuFlowTest, PlayLeadsThroughTheLoaderIntoTheFirstOpenLevel)
{
    StartScene("0");
    ASSERT_TRUE(Shown("Start Menu Panel"));
    EXPECT_FALSE(Shown("Level UI Panel"));
    Seconds(0.5f);
    Tap("Start Menu Panel/Button Start Game");
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
    EXPECT_TRUE(Shown("UI Cover"));
    EXPECT_TRUE(Shown("Inactive Panel")) << "presses are blocked while the level is requested";

    // Nothing is handed over for a second of real time.
    Seconds(0.9f);
    EXPECT_FALSE(Loader()._isLoading);
    Seconds(0.2f);
    // The request is passed on between 0.9 and 1.1 seconds after the tap. The rest of the test
    // makes no sense unless loading has begun.
    ASSERT_TRUE(Loader()._isLoading);
    int panelFrames = 0;
    ASSERT_GE(RunUntilLevelStarts(panelFrames), 0);

    EXPECT_EQ(Gm().currentLevelName, "1");
    EXPECT_GE(Loader().GetLastLoadSeconds(), 2.0f);
    EXPECT_GE(panelFrames, 2 * FPS) << "the loading panel stays up for the minimum";
    EXPECT_EQ(Loader().missionNrTextLabel->text, "1");
    // The loading panel is hidden again by now, so the search has to include inactive objects.
    auto* logo = runtime->Find("Loading Manager/Loading Panel/Logo Theme Image", true)->GetComponent<engine::Image>();
    EXPECT_EQ(logo->sprite.path, "Art/_Mandatory Elements/_Canvas_UI/_UI_Menu_Panels/Game Logo Theme A");
    EXPECT_FALSE(runtime->Find("Loading Manager/Fade Image")) << "a finished loader swallows no presses";
    EXPECT_TRUE(Shown("Level UI Panel"));
    EXPECT_FALSE(Shown("Start Menu Panel"));
    EXPECT_EQ(runtime->FindObjectsOfType<LoadingManagerScript>().size(), 2u) << "the kept loader and the level's own";
}

TEST_F(MenuFlowTest, TheThemeOfTheRequestedLevelPicksTheLogo)
{
    StartScene("0");
    // Level 1 is finished with all its awards, which leaves level 35 as the first open one for
    // Start Game to choose.
    Gm().levelsStatusArray[0] = 3;
    Gm().levelsStatusArray[34] = 4;  // level 35: theme D
    Tap("Start Menu Panel/Button Start Game");
    // Past the one-second delay, so the loader has already set the logo and the mission number.
    Seconds(1.2f);
    auto* logo = runtime->Find("Loading Manager/Loading Panel/Logo Theme Image", true)->GetComponent<engine::Image>();
    EXPECT_EQ(logo->sprite.path, "Art/_Mandatory Elements/_Canvas_UI/_UI_Menu_Panels/Game Logo Theme D");
    EXPECT_EQ(Loader().missionNrTextLabel->text, "35");
}

TEST_F(MenuFlowTest, StartGameContinuesWithTheFirstOpenOrElseTheWeakestLevel)
{
    struct Case {
        std::vector<std::pair<int, int>> statuses;  // level, status; the rest stays locked
        const char* expected;
    };
    // In the first case level 3 is open and wins over level 2, although that one has awards to
    // gain. In the second no level is open, the lowest status is 1, and level 2 comes before level
    // 4. In the third the lowest status is that of level 1.
    const Case cases[] = {
        {{{1, 3}, {2, 2}, {3, 4}}, "3"},
        {{{1, 3}, {2, 1}, {3, 2}, {4, 1}}, "2"},
        {{{1, 0}}, "1"},
    };
    StartScene("0");
    for (const Case& c : cases) {
        // Levels a case does not list get status 3, so they never beat the listed ones. The fill
        // also wipes what the previous case set.
        std::fill(Gm().levelsStatusArray.begin(), Gm().levelsStatusArray.end(), 3);
        for (auto [level, status] : c.statuses) Gm().levelsStatusArray[size_t(level - 1)] = status;
        Ui().LoadLastPlayableLevel();
        EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, c.expected);
    }
    // With no statuses at all the choice falls back to level 1 instead of reading from an empty
    // list.
    Gm().levelsStatusArray.clear();
    Ui().LoadLastPlayableLevel();
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
}

TEST_F(MenuFlowTest, KeysAloneReachALevelFromTheStartMenu)
{
    StartScene("0");
    Seconds(0.5f);
    Key(SDL_SCANCODE_DOWN);  // the first key shows the focus on the first button
    ASSERT_NE(Ui().GetFocusedButton(), nullptr);
    EXPECT_EQ(Ui().GetFocusedButton()->name, "Button Start Game");
    engine::GameObject* frame = runtime->Find("Focus Frame");
    ASSERT_NE(frame, nullptr) << "the focus is visible";
    // The frame hangs below the focused button, so it takes its place from that button.
    EXPECT_EQ(frame->GetTransform().GetParent(), &Ui().GetFocusedButton()->GetTransform());
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Ui().GetFocusedButton()->name, "Button Open Levels Menu");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(Shown("Levels Menus Container"));
    AfterBlocker();
    // One more frame after the blocker has gone, in which the opened panel takes the focus.
    Frames(1);
    ASSERT_NE(Ui().GetFocusedButton(), nullptr);
    EXPECT_EQ(Ui().GetFocusedButton()->name, "Level Icon 1") << "an opened panel takes the focus";
    for (engine::GameObject* b : Ui().FocusableButtons()) EXPECT_NE(b->name, "Level Icon 2") << "locked icons take no focus";
    // Return presses the focused icon, so from here the path is the same as for a tap.
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
    int panelFrames = 0;
    EXPECT_GE(RunUntilLevelStarts(panelFrames), 0);
    EXPECT_EQ(Gm().currentLevelName, "1");
}

TEST_F(MenuFlowTest, SoundSwitchesAreSavedAtOnceAndComeBackAtTheNextStart)
{
    StartScene("0");
    Seconds(0.5f);
    Tap("Start Menu Panel/Button Manage Sound");
    AfterBlocker();
    Tap("Start Menu Panel/Button Manage Music");
    EXPECT_EQ(Gm().soundEffectsVolume, 0.0f);
    EXPECT_EQ(Gm().musicVolume, 0.0f);
    // Looks the button up at each call, so after the restart below it reads the new world and not
    // the destroyed one.
    auto icon = [&](const char* button) {
        return Ui(std::string("Start Menu Panel/") + button + "/Icon").GetComponent<engine::Image>()->sprite.path;
    };
    EXPECT_NE(icon("Button Manage Sound").find("Sound Off"), std::string::npos);

    // The next start of the program reads them back.
    runtime.reset();
    // These statics outlive the runtime, while a program that really starts again begins with them
    // empty. They are cleared before the new world is built so that nothing of the old run is
    // found in it.
    AudioManagerScript::currentInstance = nullptr;
    LoadingManagerScript::Instance = nullptr;
    // The clock moves by 1 / FPS, which keeps the waits in seconds independent of the machine's
    // speed.
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / FPS));
    SetScreen(1920, 1080);
    StartScene("0");
    EXPECT_EQ(Gm().soundEffectsVolume, 0.0f);
    EXPECT_EQ(Gm().musicVolume, 0.0f);
    EXPECT_NE(icon("Button Manage Music").find("Music Off"), std::string::npos);
    Seconds(0.5f);
    Tap("Start Menu Panel/Button Manage Sound");
    // The first tap of the new run turns the sound on, which shows that the stored switch was off
    // and not just the volume.
    EXPECT_EQ(Gm().soundEffectsVolume, 1.0f);
    EXPECT_TRUE(SoundPlays("FX UI - Game - Unmute"));
}

TEST_F(MenuFlowTest, QuitFromTheStartMenuAsksFirst)
{
    StartScene("0");
    Seconds(0.5f);
    Tap("Start Menu Panel/Button Quit Game");
    ASSERT_TRUE(Shown("Quit Menu Panel"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // The quit button raises the blocker, so the answer can be tapped only after the wait. Closing
    // the question raises none, so the next tap below follows at once.
    AfterBlocker();
    Tap("Quit Menu Panel/Card/Button Close QMP");
    EXPECT_FALSE(Shown("Quit Menu Panel"));
    Tap("Start Menu Panel/Button Quit Game");
    AfterBlocker();
    engine::LogCapture log;
    Tap("Quit Menu Panel/Card/Button Confirm Quit");
    // Confirming only sets a request, so the test keeps running and can read it.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Quiting game..."));
}

} // namespace
