// A new player's first minutes, with keys and a pad only, on the screens of phones and
// desktops: from the start menu into level 1, its hint, a pause with a rewarded bonus, a
// knock-out with the continue offer, the finish, and NEXT into level 2. Checked by the log
// and by what is on screen every frame; TANKRAID_SCREENSHOTS=DIR keeps pictures of each step.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "UiFixture.h"
#include "VehicleSight.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/app/Log.h"
#include "platform/app/Network.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/MainThreadQueue.h"
#include "player/PlayerControllerScript.h"
#include "selftest/AutoPlayerScript.h"
#include "services/AdsHouseAdPresenter.h"
#include "services/AdsHouseCardScript.h"
#include "ui/UI_EnergyBar.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
    // A notch and a home bar, in screen pixels: left, bottom, right.
    int left = 0, bottom = 0, right = 0;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class FirstTenMinutesTest : public UiFixture, public ::testing::WithParamInterface<Shape> {
protected:
    FirstTenMinutesTest()
    {
        const Shape& s = GetParam();
        Input().SetScreen({s.width, s.height, 1.0f,
                           {float(s.left), float(s.bottom), float(s.width - s.left - s.right), float(s.height - s.bottom)}});
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({s.width, s.height});
        engine::MainThreadQueue::Clear();
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        engine::Application::SetFocusChangedHandler([this](bool focused) { runtime->BroadcastApplicationFocus(focused); });
        // The knock-out below is the test's own; the enemies' fire would make the finish a matter of luck.
        EnemyBodyScript::staticHarmlessForTests = true;
    }
    ~FirstTenMinutesTest() override
    {
        EnemyBodyScript::staticHarmlessForTests = false;
        engine::Application::SetFocusChangedHandler({});
        engine::MainThreadQueue::Clear();
        engine::Network::SetReachabilityOverride(std::nullopt);
        CanvasUI_Script::staticRequestedEpisodePage = 0;
    }

    // Frames as the game loop runs them, with the ad service's answers, checking every frame.
    void Live(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * FPS + 0.5f); ++i) {
            engine::MainThreadQueue::RunDue(engine::Time::RealtimeSinceStartup());
            runtime->Frame();
            CheckVehicleInSight();
        }
    }
    template <class Condition>
    bool LiveUntil(Condition done, float limit)
    {
        for (int i = 0; i < static_cast<int>(limit * FPS) && !done(); ++i) Live(1.0f / FPS);
        return done();
    }
    void Press(SDL_Scancode key)
    {
        Input().InjectKey(key, true);
        Live(1.0f / FPS);
        Input().InjectKey(key, false);
        Live(1.0f / FPS);
    }
    std::string Focused() const { return Ui().GetFocusedButton() ? Ui().GetFocusedButton()->name : "<none>"; }
    // The arrows, towards the named button of the panel on top, as a player finds it.
    void FocusWithArrows(const std::string& name)
    {
        for (int step = 0; step < 12 && Focused() != name; ++step) {
            engine::GameObject* target = nullptr;
            for (engine::GameObject* b : Ui().FocusableButtons())
                if (b->name == name) target = b;
            ASSERT_TRUE(target) << name << " is not on the panel on top";
            engine::GameObject* from = Ui().GetFocusedButton();
            if (!from) {
                Press(SDL_SCANCODE_DOWN);
                continue;
            }
            const engine::ScreenRect& a = from->GetComponent<engine::UIRect>()->GetScreenRect();
            const engine::ScreenRect& b = target->GetComponent<engine::UIRect>()->GetScreenRect();
            const float dx = (b.x + b.width / 2) - (a.x + a.width / 2), dy = (b.y + b.height / 2) - (a.y + a.height / 2);
            if (std::abs(dx) > std::abs(dy))
                Press(dx > 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
            else
                Press(dy > 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN);
        }
        ASSERT_EQ(Focused(), name);
    }
    bool InControlOfLevel(const std::string& level)
    {
        LoadingManagerScript* loader = LoadingManagerScript::Instance.Get();
        return engine::SceneManager::Get().GetActiveSceneName() == "1" && loader && !loader->_isLoading &&
               Gm().currentLevelName == level && !Shown("Inactive Panel");
    }
    PlayerControllerScript* Player() const { return runtime->FindObjectOfType<PlayerControllerScript>(); }
    AdsHouseCardScript* Card() const { return runtime->FindObjectOfType<AdsHouseCardScript>(); }
    float HealthBar() const
    {
        for (UI_EnergyBar* bar : runtime->FindObjectsOfType<UI_EnergyBar>())
            if (bar->currentWeaponType == progressBarTypeEnum::Health) return bar->GetFill();
        return -1.0f;
    }
    bool Logged(const std::string& text) const { return log.Contains(engine::LogLevel::Message, text); }

    // Wherever the vehicle drives, the camera keeps it in the free play area between the HUD's
    // controls, or at least on the screen where a corner of the level stops the camera.
    void CheckVehicleInSight()
    {
        if (engine::SceneManager::Get().GetActiveSceneName() != "1") return;
        LoadingManagerScript* loader = LoadingManagerScript::Instance.Get();
        if ((loader && loader->_isLoading) || Gm().gameStatus != gameStatusEnum::Play) return;
        const std::optional<VehicleSight> sight = VehicleSight::Judge(*runtime);
        if (!sight) return;
        ++_levelFrames;
        const bool hidden = sight->cornered ? !sight->onSafeArea : sight->clearance < -1.0f;
        if ((hidden || !sight->viewInsideWall) && ++_framesOutOfSight <= 3)
            ADD_FAILURE() << "level " << Gm().currentLevelName << ": the vehicle at " << sight->centre.x << ", "
                          << sight->centre.y << (sight->viewInsideWall ? " is out of sight" : ", the view beyond the wall");
    }
    void Shot(const std::string& step)
    {
        const char* folder = std::getenv("TANKRAID_SCREENSHOTS");
        if (!folder) return;
        const Shape& s = GetParam();
        auto backend = std::make_shared<engine::OffscreenBackend>(s.width, s.height);
        runtime->GetSystem<engine::RenderSystem>().SetBackend(backend);
        Live(1.0f / FPS);
        runtime->GetSystem<engine::RenderSystem>().SetBackend(nullptr);
        backend->SaveScreenshot(std::filesystem::path(folder) / (std::string("first-minutes-") + s.name + "-" + step + ".png"));
    }
    // A rewarded card watched to its end, then left with back.
    void WatchTheCard()
    {
        ASSERT_TRUE(LiveUntil([&] { return Card() != nullptr; }, 2.0f)) << "no card";
        Shot("card");
        Live(10.2f);
        Press(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(LiveUntil([&] { return Shown("Reward Info Menu Panel"); }, 2.0f));
    }

    engine::ScopedService<engine::AdService, engine::DesktopAdService> desktop{engine::DesktopAdSettings{}};
    engine::ScopedService<engine::AdPresenter, AdsHouseAdPresenter> presenter;
    engine::LogCapture log;
    int _levelFrames = 0;
    int _framesOutOfSight = 0;
};

TEST_P(FirstTenMinutesTest, KeysAloneTakeANewPlayerThroughTheFirstLevelIntoTheSecond)
{
    StartScene("0");
    Live(1.0f);
    Shot("start-menu");
    Press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Focused(), "Button Start Game");
    Press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(LiveUntil([&] { return InControlOfLevel("1"); }, 8.0f)) << "level 1 never came";
    EXPECT_TRUE(Logged("Generating Scene for Level = 1"));

    // The first hint shows the way to drive; keys drive.
    ASSERT_TRUE(LiveUntil([&] { return Shown("UI Guide Panel"); }, 6.0f)) << "no hint in level 1";
    Shot("hint");
    Input().InjectKey(SDL_SCANCODE_D, true);
    Live(1.0f);
    Input().InjectKey(SDL_SCANCODE_D, false);
    Live(0.2f);

    // A pause, and from it a rewarded bonus: an hour without ads.
    Press(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(Ui().isGamePaused);
    Shot("pause");
    FocusWithArrows("Button Open Ads Bonuse Menu Pause");
    Press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Shown("Remove Ads Menu Panel"));
    FocusWithArrows("Button Video Bonus Z Ads_01");
    Press(SDL_SCANCODE_RETURN);
    WatchTheCard();
    EXPECT_TRUE(Logged("Bonus type: Z Bonus_Ads_01 is granted"));
    EXPECT_TRUE(Ui().isGamePaused) << "back in the pause the player opened";
    Shot("bonus-reward");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("Reward Info Menu Panel"));
    Press(SDL_SCANCODE_ESCAPE);
    Live(0.6f);
    ASSERT_FALSE(Ui().isGamePaused);

    // Knocked out: the offer, watched, repairs at once with a short grace.
    Player()->StartCoroutine(Player()->ModifyPlayerHealthByGivenValue(-500.0f, 0.0f));
    ASSERT_TRUE(LiveUntil([&] { return Shown("Continue Game Menu Panel"); }, 1.0f));
    Live(0.6f);
    Shot("continue-offer");
    EXPECT_EQ(Focused(), "Button Video Bonus Z Continue Game");
    Press(SDL_SCANCODE_RETURN);
    WatchTheCard();
    EXPECT_TRUE(Logged("Bonus type: Z Continue Game is granted"));
    Live(2.0f / FPS); // the repair lands in the frame after the grant
    EXPECT_FLOAT_EQ(Player()->playerHealth, 100.0f);
    EXPECT_FLOAT_EQ(HealthBar(), 1.0f) << "the bar shows the repair at once";
    Shot("continue-reward");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Player()->IsInGrace());
    Live(0.3f);
    Shot("grace");

    // To the awards and the finish, on the pad the built-in player holds.
    engine::GameObject* pilot = runtime->CreateGameObject("Auto Player");
    runtime->DontDestroyOnLoad(pilot);
    pilot->AddComponent<AutoPlayerScript>();
    ASSERT_TRUE(LiveUntil([&] { return Shown("Succeded Menu Panel"); }, AutoPlayerScript::LEVEL_TIME_LIMIT))
        << "level 1 not finished";
    runtime->Destroy(pilot);
    for (int pad = 0; pad < 4; ++pad) Input().InjectGamepadButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    engine::Application::ClearQuitRequest();
    EXPECT_EQ(Gm().gameStatus, gameStatusEnum::Succeded);
    Live(0.1f);
    EXPECT_EQ(Focused(), "Button Start Next Level");
    for (int i = 0; i < 5; ++i) Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1") << "still firing presses nothing";
    Live(2.0f);
    Shot("result");
    Press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(LiveUntil([&] { return InControlOfLevel("2"); }, 8.0f)) << "NEXT did not lead into level 2";
    EXPECT_TRUE(Logged("Generating Scene for Level = 2"));
    Shot("level-2");

    ASSERT_GT(_levelFrames, 20 * FPS) << "the levels were played";
    EXPECT_EQ(_framesOutOfSight, 0) << "of " << _levelFrames << " frames in the levels";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstTenMinutesTest,
                         ::testing::Values(Shape{"16x9", 1920, 1080}, Shape{"4x3", 960, 720},
                                           Shape{"19_5x9_notch", 2340, 1080, 110, 60, 110}, Shape{"21x9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
