// Share, screenshot, the rating panel and the update notice of the shipped canvas.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/FakeLinkOpener.h"
#include "platform/services/FakeShareService.h"
#include "platform/services/Services.h"
#include "platform/time/WallClock.h"
#include "ui/CanvasUI_Script.h"

namespace {

using engine::LogLevel;
using std::chrono::hours;

// Checks the update notice, the rating panel, sharing and screenshots on a scene put together by
// hand from the build settings, a game manager and the shipped canvas. A test sets the mode flags,
// starts a scene with the store's version and build, steps frames at 60 to the second, and reads
// panels, logs and fake services. One test may start several scenes, since the day of the last
// notice and the selected scene live in statics that outlast a runtime. Those statics and the
// overridden wall clock are set up and put back by the fixture.
class SharingTest : public SceneFixture {
protected:
    SharingTest()
    {
        GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = {};
        // A fixed moment keeps the once-a-day rule independent of the machine's date.
        engine::WallClock::SetOverride(std::chrono::system_clock::from_time_t(1'800'000'000));
    }
    ~SharingTest() override
    {
        // The scene's objects go first, while the clock override still holds, so nothing they do
        // on destruction can change the statics after these have been reset.
        runtime.reset();
        GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = {};
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::WallClock::SetOverride(std::nullopt);
    }
    // The defaults of StartScene, an empty version and build 0, stand for a store that has
    // delivered nothing.
    struct Store {
        std::string version;
        int build;
    };
    // A scene with the shipped build settings and canvas; the store values arrive with the
    // game manager's creation, as the remote configuration would deliver them.
    void StartScene(const std::string& scene, Store store = {"", 0}, bool ios = false)
    {
        // Replacing the runtime destroys the previous scene, so pointers taken from it are dead;
        // settings, gm and ui are set anew below.
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        // Order matters: the build settings exist before the manager, and the manager with its
        // store values before the canvas that compares the two.
        runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Managers/Build Settings"));
        settings = runtime->FindObjectOfType<ApplicationBuildSettingsScript>();
        settings->applicationVersion = "1.1";
        settings->bundleVersionCodeAndroid = 14;
        settings->usedPlatformType = ios ? platformUsedEnum::iOS : platformUsedEnum::ANDROID;
        settings->isRemoteConfigInTestMode = testMode;
        settings->showInfoPanelInTestMode = showInTestMode;
        GameManagerScript::staticSelectedCurrentScene = scene;
        gm = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
        (ios ? gm->versionNumberAppStore : gm->versionNumberPlayStore) = store.version;
        (ios ? gm->bandleNumberAppStore : gm->bandleNumberPlayStore) = store.build;
        runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Mandatory Elements/_Canvas_UI/Canvas UI"));
        ui = runtime->FindObjectOfType<CanvasUI_Script>();
    }
    bool NoticeShownAfterASecond()
    {
        // 62 frames are about 1.03 s, just past the second after which the notice appears.
        Frames(62);
        return ui->infoUpdateGameMenuPanel->GetActiveSelf();
    }
    // Hands the button straight to the canvas, with no pointer or click blocker between. The
    // button must exist, as the result of Find is dereferenced unchecked.
    void Press(const std::string& button) { ui->ExecuteButtonsAction(*runtime->Find(button)); }

    // StartScene copies both flags into the settings, so a change takes effect only with the next
    // scene.
    bool testMode = false;
    bool showInTestMode = false;
    ApplicationBuildSettingsScript* settings = nullptr;
    GameManagerScript* gm = nullptr;
    CanvasUI_Script* ui = nullptr;
    // Collects over the whole test, across all its scenes, so messages are told apart by the
    // values in them.
    engine::LogCapture log;
};

TEST_F(SharingTest, TheNoticeNeedsADifferentVersionWithAHigherBuild)
{
    struct Case {
        Store store;
        bool shown;
    };
    // The installed application is 1.1 with build 14. The first case meets both conditions; the
    // others fail on the same version, an equal build, a missing version and a missing build.
    const Case cases[] = {
        {{"1.2", 15}, true}, {{"1.1", 15}, false}, {{"1.2", 14}, false}, {{"", 15}, false}, {{"1.2", 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store.version + " " + std::to_string(c.store.build));
        // The first case records today as shown. Without this reset the later cases would stay
        // hidden for that reason and prove nothing about versions.
        GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = {};
        StartScene("3", c.store);
        EXPECT_FALSE(ui->infoUpdateGameMenuPanel->GetActiveSelf());
        EXPECT_EQ(NoticeShownAfterASecond(), c.shown);
        EXPECT_TRUE(log.Contains(LogLevel::Message,
            "Application version 1.1\n  bundleVersionCode Android = 14 |  versionNumber PlayStore = " +
                c.store.version + " |  bandleNumber PlayStore = " + std::to_string(c.store.build)));
    }
}

TEST_F(SharingTest, TheNoticeComesOnceADayAndPausesTheLevel)
{
    StartScene("3", {"1.2", 15});
    ASSERT_TRUE(NoticeShownAfterASecond());
    // The notice comes at about frame 60 and the pause 180 frames later, near 240. The checks fall
    // on frames 232 and 247, on either side of it.
    Frames(170); // the pause comes 3 s of real time after the notice
    EXPECT_FALSE(ui->isGamePaused);
    Frames(15);
    EXPECT_TRUE(ui->isGamePaused);
    Press("Button Update PlayStore");
    EXPECT_FALSE(ui->infoUpdateGameMenuPanel->GetActiveSelf());
    // Closing the notice does not resume the level.
    EXPECT_TRUE(ui->isGamePaused);

    // A new runtime on the same day: only the static day can hold the notice back here.
    StartScene("4", {"1.2", 15});
    EXPECT_FALSE(NoticeShownAfterASecond());
    // 24 hours later is the next calendar day, so the notice is due again.
    engine::WallClock::SetOverride(engine::WallClock::Now() + hours(24));
    StartScene("5", {"1.2", 15});
    EXPECT_TRUE(NoticeShownAfterASecond());
}

TEST_F(SharingTest, OnTheStartMenuTheNoticeShowsWithoutAPause)
{
    StartScene("0", {"1.2", 15});
    ASSERT_TRUE(NoticeShownAfterASecond());
    // Five seconds, well beyond the three after which a level would have been paused.
    Frames(300);
    EXPECT_FALSE(ui->isGamePaused);
    Press("Button Later Update");
    EXPECT_FALSE(ui->infoUpdateGameMenuPanel->GetActiveSelf());
}

TEST_F(SharingTest, TestModeShowsOnlyWhenAskedAndEveryTime)
{
    testMode = true;
    // These store values would bring up the notice outside test mode.
    StartScene("3", {"1.2", 15});
    EXPECT_FALSE(NoticeShownAfterASecond());
    showInTestMode = true;
    for (const char* scene : {"3", "4"}) {
        // No store values are given, and the second scene falls on the same day, yet the notice
        // shows: this mode skips both conditions.
        StartScene(scene);
        EXPECT_TRUE(NoticeShownAfterASecond()) << scene;
    }
    // Test mode leaves no day behind, so it cannot use up the real notice of that day.
    EXPECT_EQ(GameManagerScript::static_dayWhenUpdateInfoWasDisplayed, engine::DateTime{});
}

TEST_F(SharingTest, OnIosTheCheckOnlyLogs)
{
    // The same values that show the notice on Android. The iOS build of 1 in the log comes from
    // the settings template, as StartScene sets only the Android one.
    StartScene("3", {"1.2", 15}, true);
    EXPECT_FALSE(NoticeShownAfterASecond());
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "Application version 1.1\n  bundleVersionCode iOS = 1 |  versionNumber AppStore = 1.2 |  "
        "bandleNumber AppStore = 15"));
}

TEST_F(SharingTest, TheRatingPanelsAnswers)
{
    // Stands in for the link service until the end of the test, so links are recorded instead of
    // opened.
    engine::ScopedService<engine::LinkOpener, engine::FakeLinkOpener> opener;
    struct Case {
        const char* button;
        bool opensStore;
        bool rated;
    };
    // Declining counts as rated just like a visit to the store; only "later" leaves the flag
    // unset.
    for (const Case& c : {Case{"Button Yes Rate", true, true}, Case{"Button star 3", true, true},
             Case{"Button No Rating", false, true}, Case{"Button Later Rating", false, false}}) {
        SCOPED_TRACE(c.button);
        // The fake outlives each pass of the loop, so links from the case before must go.
        opener->opened.clear();
        StartScene("3");
        Frames(1);
        // Set after the first frame, so that it replaces whatever the start of the scene put
        // there.
        gm->wasGameRatedInGooglePlayStore = false;
        // Values other than zero, so that the zeros checked below prove a reset by the panel.
        GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3 = 2;
        GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2 = 5;
        ui->DisplayRateGameGPSPanel();
        EXPECT_TRUE(ui->rateGameGPSPanel->GetActiveSelf());
        EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3, 0);
        EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2, 0);
        Press(c.button);
        EXPECT_FALSE(ui->rateGameGPSPanel->GetActiveSelf());
        EXPECT_EQ(opener->opened, c.opensStore ? std::vector<std::string>{"https://vantolo.example.com/store/tank-raid"}
                                               : std::vector<std::string>{});
        EXPECT_EQ(gm->wasGameRatedInGooglePlayStore, c.rated);
    }
}

TEST_F(SharingTest, ShareSendsTheImageTheNameAndTheStoreLink)
{
    engine::ScopedService<engine::ShareService, engine::FakeShareService> share;
    StartScene("0");
    ui->InvokeOperation("ShareToSocialMedia");
    EXPECT_TRUE(share->requests.empty()); // at the end of the frame
    Frames(1);
    ASSERT_EQ(share->requests.size(), 1u);
    const engine::ShareRequest& request = share->requests[0];
    EXPECT_EQ(request.subject, "Tank Raid");
    EXPECT_EQ(request.text, "Hey! Check this out is so cool game!\n\nTank Raid\n\nDownload from Play Store:\n"
                            "https://vantolo.example.com/store/tank-raid");
    EXPECT_EQ(request.file, ui->gameShareImagefilePath);
    // Loading the file shows that the request points to a readable picture and not just to a path.
    const auto image = engine::PixelImage::LoadPng(request.file);
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, 0);

    // Without an image only the text goes.
    ui->gameShareImage = "";
    ui->InvokeOperation("ShareToSocialMedia");
    Frames(1);
    ASSERT_EQ(share->requests.size(), 2u);
    EXPECT_TRUE(share->requests[1].file.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "Screenshot to social media not found on disc, that's why only text plus link to game is provided"));
}

TEST_F(SharingTest, ScreenshotWritesTheFrameOrSaysItCouldNot)
{
    // No backend is attached yet, so there is no picture to capture and the operation only logs
    // that.
    StartScene("0");
    ui->InvokeOperation("TakeScreenshot");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Screenshot NOT created"));

    // The small, unusual size proves that the saved picture came from this backend.
    runtime->GetSystem<engine::RenderSystem>().SetBackend(std::make_shared<engine::OffscreenBackend>(64, 36));
    ui->InvokeOperation("TakeScreenshot");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Screenshot shaved to filePath = " + ui->gameScreenShotImagefilePath));
    const auto shot = engine::PixelImage::LoadPng(ui->gameScreenShotImagefilePath);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_EQ(shot->height, 36);

    // A headless run that draws on request only still captures the frame as it is now.
    auto& render = runtime->GetSystem<engine::RenderSystem>();
    render.SetBackend(std::make_shared<engine::OffscreenBackend>(64, 36));
    // Ordinary frames now draw nothing, so the three that follow leave the new backend untouched
    // and the screenshot itself has to ask for a drawing.
    render.SetDrawOnRequestOnly(true);
    Frames(3);
    ui->InvokeOperation("TakeScreenshot");
    Frames(1);
    const auto drawn = engine::PixelImage::LoadPng(ui->gameScreenShotImagefilePath);
    ASSERT_TRUE(drawn);
    // The centre pixel must be opaque and not black, which a frame that was never drawn would
    // fail.
    const auto pixel = drawn->GetPixel(32, 18);
    EXPECT_EQ(pixel[3], 255);
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 0);
}

} // namespace
