// Share, screenshot, the rating request and the update notice.
#include <chrono>
#include <filesystem>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteExport.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/ShareService.h"
#include "platform/time/WallClock.h"
#include "ui/CanvasUI_Script.h"

using engine::Log;

namespace {
// Today in local time, as a date without a time of day.
engine::DateTime Today()
{
    using namespace std::chrono;
    // The local date is one decimal number: the last two digits are the day, the two before them
    // the month and the rest the year. A number ending in 0704 gives month 0704 / 100 = 7 and day
    // 4.
    const int date = engine::WallClock::LocalDate(engine::WallClock::Now());
    const year_month_day day{year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                             std::chrono::day(static_cast<unsigned>(date % 100))};
    // Counting whole days drops the time of day, so two calls on the same day give equal values.
    // CheckIfGameUpdateAvailable relies on that equality. Day 2 after the epoch, for example,
    // becomes 2 * 86400 = 172800 seconds, then ticks.
    const int64_t days = sys_days(day).time_since_epoch().count();
    return engine::DateTime(engine::DateTime::UNIX_EPOCH_TICKS + days * 86400 * engine::DateTime::TICKS_PER_SECOND,
                            engine::DateTimeKind::Local);
}
} // namespace

void CanvasUI_Script::ReflectSharing(engine::FieldVisitor& v)
{
    v.Field("gameShareImage", gameShareImage);
    v.Field("rateGameGPSPanel", rateGameGPSPanel);
    v.Field("infoUpdateGameMenuPanel", infoUpdateGameMenuPanel);
    // Both operations are routines that wait for the end of the frame, so they must be started as
    // coroutines rather than simply called.
    v.Operation("TakeScreenshot", [this] { StartCoroutine(TakeScreenshot()); });
    v.Operation("ShareToSocialMedia", [this] { StartCoroutine(ShareToSocialMedia()); });
}

engine::Routine CanvasUI_Script::TakeScreenshot()
{
    // Headless runs draw only the frames whose picture is asked for.
    engine::RenderSystem& render = GetRuntime().GetSystem<engine::RenderSystem>();
    // The request has to come before the wait, so that the frame now in progress is drawn.
    render.RequestDraw();
    co_await engine::WaitForEndOfFrame{};
    // If the frame still ended without a current picture, it is drawn here, so that the file does
    // not show an older one.
    if (!render.IsPictureCurrent()) render.DrawNow();
    engine::RenderBackend* screen = render.GetBackend();
    Log::Message("Screenshot shaved to filePath = " + gameScreenShotImagefilePath);
    std::string error;
    // A missing backend and a failed save end in the same message; the error text itself is not
    // logged.
    if (!screen || !screen->SaveScreenshot(gameScreenShotImagefilePath, &error)) Log::Message("Screenshot NOT created");
}

std::string CanvasUI_Script::ShareMessage(const std::string& gameName)
{
    return "Hey! Check this out is so cool game!\n\n" + gameName + "\n\nDownload from Play Store:\n" +
        LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE;
}

// Success is judged by whether the file exists at the end, not by the result of each step. The
// path is empty until Awake sets it, and then nothing is touched.
bool CanvasUI_Script::WriteShareImage() const
{
    if (gameShareImagefilePath.empty()) return false;
    const std::filesystem::path file = gameShareImagefilePath;
    std::error_code ec;
    // The error_code forms keep file system errors from throwing. A folder that could not be made
    // shows up later as a failed save.
    std::filesystem::create_directories(file.parent_path(), ec);
    // A picture left from an earlier share must not stand in for one that failed now.
    std::filesystem::remove(file, ec);
    std::string error;
    // An empty resource path or a sprite that does not load skips the save without a warning; only
    // a failed save is logged.
    const auto sprite = gameShareImage.empty() ? nullptr : engine::SpriteLibrary::Load(gameShareImage);
    if (sprite && !engine::SpriteExport::SavePng(*sprite, file, &error))
        Log::Warning("Share image not written to " + file.string() + ": " + error);
    return std::filesystem::exists(file, ec);
}

// The text is shared in every case. The picture is added only when WriteShareImage reports it on
// disk; otherwise the request's file stays empty.
engine::Routine CanvasUI_Script::ShareToSocialMedia()
{
    co_await engine::WaitForEndOfFrame{};
    const std::string gameName(engine::Application::ProductName());
    Log::Message("gameName = " + gameName);
    const bool hasImage = WriteShareImage();
    Log::Message(engine::Application::TemporaryCachePath().string());
    engine::ShareRequest request{{}, gameName, ShareMessage(gameName)};
    if (hasImage) request.file = gameShareImagefilePath;
    else Log::Message("Screenshot to social media not found on disc, that's why only text plus link to game is provided");
    engine::Services::Get<engine::ShareService>().Share(request);
}

// Both counters are cleared even when the scene has no rating panel, so the count towards the next
// request starts again from 0.
void CanvasUI_Script::DisplayRateGameGPSPanel()
{
    GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3 = 0;
    GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2 = 0;
    if (rateGameGPSPanel) rateGameGPSPanel->SetActive(true);
}

// Android: the store has a different version with a higher build number.
bool CanvasUI_Script::IsNewerBuildInStore(const ApplicationBuildSettingsScript& settings) const
{
    // An empty version or a build number of 0 counts as no store data and gives false. Otherwise
    // the version must differ and the build be higher: against an installed 1.4 with build 20, a
    // store 1.5 with build 21 is newer, but 1.4 with build 21 or 1.5 with build 20 is not.
    const GameManagerScript* gm = gameManagerScriptRef.Get();
    return gm && !gm->versionNumberPlayStore.empty() && gm->bandleNumberPlayStore != 0 &&
        gm->versionNumberPlayStore != settings.applicationVersion &&
        settings.bundleVersionCodeAndroid < gm->bandleNumberPlayStore;
}

// Outside test mode the Android notice appears at most once a day while the game runs, since the
// day is kept in a static that outlives the scene. Test mode skips the build comparison and does
// not record the day.
engine::Routine CanvasUI_Script::CheckIfGameUpdateAvailable()
{
    // Hidden first, so that every early exit below leaves the notice closed.
    if (infoUpdateGameMenuPanel) infoUpdateGameMenuPanel->SetActive(false);
    if (GameManagerScript::static_dayWhenUpdateInfoWasDisplayed == Today()) co_return;
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The pointers are fetched after the wait, so no raw pointer is held across it while the
    // objects might go away.
    const ApplicationBuildSettingsScript* settings = _applicationBuildSettingsScriptRef.Get();
    const GameManagerScript* gm = gameManagerScriptRef.Get();
    if (!settings || !gm) co_return;
    if (settings->isRemoteConfigInTestMode) {
        if (!settings->showInfoPanelInTestMode) co_return;
    } else if (settings->usedPlatformType == platformUsedEnum::ANDROID) {
        Log::Message("Application version " + settings->applicationVersion + "\n" + "  bundleVersionCode Android = " +
            std::to_string(settings->bundleVersionCodeAndroid) + " |  versionNumber PlayStore = " +
            gm->versionNumberPlayStore + " |  bandleNumber PlayStore = " + std::to_string(gm->bandleNumberPlayStore));
        if (!IsNewerBuildInStore(*settings)) co_return;
        // Recorded only once a newer build is confirmed, so a check without store data does not
        // use up the day.
        GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = Today();
    } else {
        // The store of the other platform is only reported.
        Log::Message("Application version " + settings->applicationVersion + "\n" + "  bundleVersionCode iOS = " +
            settings->bundleVersionCodeIOS + " |  versionNumber AppStore = " + gm->versionNumberAppStore +
            " |  bandleNumber AppStore = " + std::to_string(gm->bandleNumberAppStore));
        co_return;
    }
    if (infoUpdateGameMenuPanel) infoUpdateGameMenuPanel->SetActive(true);
    // The silent pause comes about four real seconds after Start, counting the one-second wait
    // above. At normal speed that is past the two seconds during which Awake keeps pausing locked;
    // a request made during the lock would simply be dropped.
    StartCoroutine(ActivatePauseLevelWithDelay(3.0f, false));
}

// Only hides the notice. A pause that has already begun stays until DectivatePauseLevel ends it.
void CanvasUI_Script::CloseInfoGameUpdateMenuPanel()
{
    if (infoUpdateGameMenuPanel) infoUpdateGameMenuPanel->SetActive(false);
}
