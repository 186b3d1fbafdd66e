/*
 * Runs the desktop ad service against a presenter that only records what it is asked to show, and
 * checks which listener calls come back and in what order. Load, show and initialise requests are
 * answered through MainThreadQueue, so a test sees an answer only after Advance has drained the
 * queue. The listeners append to one shared events list that is compared as a whole at the end,
 * which makes the order part of each check. An open ad ends only when the test calls Close on the
 * presenter. The last two tests cover the settings that make the service fail on demand, read from
 * a file and from the command line.
 */
#include "platform/services/DesktopAdService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"

using namespace engine;

namespace {

// Holds the card open until the test closes it.
struct RecordingPresenter : AdPresenter {
    void ShowCard(AdFormat f, double s, std::function<void(bool)> closed, std::function<void()> clicked) override
    {
        format = f;
        seconds = s;
        onClosed = std::move(closed);
        onClicked = std::move(clicked);
    }
    void ShowBanner(BannerPosition position) override { banner = position; }
    void HideBanner() override { banner.reset(); }
    // Empties onClosed before the old callback runs, so a callback that opens another card can
    // store its own handler without losing it. A card must be open: calling an empty std::function
    // throws std::bad_function_call, so a second Close for the same card fails the test.
    void Close(bool watchedToEnd) { std::exchange(onClosed, nullptr)(watchedToEnd); }

    // Keeps the last card's format after it closes; empty means no card was ever shown.
    std::optional<AdFormat> format;
    double seconds = 0;
    std::function<void(bool)> onClosed;
    std::function<void()> onClicked;
    // Holds a position only while a banner is on screen, so an empty value proves it was hidden.
    std::optional<BannerPosition> banner;
};

} // namespace

// Steps the queue in frames of 0.1 s so delays play out as in a game.
class DesktopAdServiceTest : public ::testing::Test {
protected:
    // The queue is static, so tasks left by an earlier test would otherwise run in this one.
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override
    {
        MainThreadQueue::Clear();
        // A test that stops while a card is open would leave the sound muted for the tests after
        // it.
        AudioDevice::SetMuted(false);
    }

    void Advance(double seconds)
    {
        // The 1e-9 absorbs the rounding error of adding 0.1 repeatedly. Advance(0.2) from 0 runs
        // at 0.1 and 0.2 and stops; without the margin, a sum just below the end could add a third
        // step.
        for (double end = now + seconds - 1e-9; now < end;) {
            now += 0.1;
            MainThreadQueue::RunDue(now);
        }
    }
    // Half a second of frames lets the answer arrive, so events already holds "initialised" or the
    // failure when this returns.
    void Initialise(DesktopAdService& service)
    {
        service.Initialize("game", true, {[this] { events.push_back("initialised"); },
                                          [this](const AdError& e) { events.push_back("init failed " + e.name); }});
        Advance(0.5);
    }
    AdLoadListener LoadListener()
    {
        return {[this](const std::string& id) { events.push_back("loaded " + id); },
                [this](const std::string& id, const AdError& e) { events.push_back("load failed " + id + " " + e.name); }};
    }
    AdShowListener ShowListener()
    {
        return {[this](const std::string& id) { events.push_back("start " + id); },
                [this](const std::string& id) { events.push_back("click " + id); },
                [this](const std::string& id, AdShowCompletion c) {
                    // Every completion other than Completed is written as skipped.
                    events.push_back("complete " + id + (c == AdShowCompletion::Completed ? " completed" : " skipped"));
                },
                [this](const std::string& id, const AdError& e) { events.push_back("show failed " + id + " " + e.name); }};
    }
    // Leaves the card open on return. The caller has to Close it before the next show, which would
    // otherwise fail with ALREADY_SHOWING.
    void LoadAndShow(DesktopAdService& service, const std::string& unit)
    {
        service.Load(unit, LoadListener());
        Advance(0.9);
        service.Show(unit, ShowListener());
        Advance(0.2);
    }

    // Declared before the service, so it exists when ads is built and is destroyed after it.
    ScopedService<AdPresenter, RecordingPresenter> presenter;
    // Carries on across Advance calls, so queue time never runs backwards within a test.
    double now = 0.0;
    DesktopAdService ads{DesktopAdSettings{}};
    std::vector<std::string> events;
};

TEST_F(DesktopAdServiceTest, RewardedCompletesOnlyWhenWatchedToTheEndAndMutesMeanwhile)
{
    Initialise(ads);
    ASSERT_TRUE(ads.IsInitialized());
    // This load and the one inside LoadAndShow both get an answer, which is why "loaded
    // Android_Rewarded" is expected twice. The single event at this point is "initialised".
    ads.Load("Android_Rewarded", LoadListener());
    EXPECT_EQ(events.size(), 1u) << "never from inside the call";
    LoadAndShow(ads, "Android_Rewarded");
    // Load and Show pass only the unit id, so the format has to follow from it: Android_Rewarded
    // gives Rewarded, Android_Interstitial gives Interstitial.
    EXPECT_EQ(presenter->format, AdFormat::Rewarded);
    EXPECT_EQ(presenter->seconds, DesktopAdService::REWARDED_SECONDS);
    EXPECT_TRUE(AudioDevice::IsMuted());
    presenter->Close(false);
    // Checked before any frame runs: the sound must return with the close itself, not with the
    // queued completion.
    EXPECT_FALSE(AudioDevice::IsMuted());
    Advance(0.2);
    LoadAndShow(ads, "Android_Interstitial");
    EXPECT_EQ(presenter->format, AdFormat::Interstitial);
    // A click leaves the card open, so its event falls between start and complete.
    presenter->onClicked();
    Advance(0.2);
    presenter->Close(true);
    Advance(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded Android_Rewarded", "loaded Android_Rewarded",
                                                "start Android_Rewarded", "complete Android_Rewarded skipped",
                                                "loaded Android_Interstitial", "start Android_Interstitial",
                                                "click Android_Interstitial", "complete Android_Interstitial completed"}));
}

TEST_F(DesktopAdServiceTest, ShowFailuresCarryTheirReason)
{
    // Both requests come before Initialise and must fail. The show failure is expected first
    // although Load was called first, because a load answer takes longer to arrive.
    ads.Load("Interstitial", LoadListener());
    ads.Show("Interstitial", ShowListener());
    Advance(0.9);
    Initialise(ads);
    ads.Show("Interstitial", ShowListener()); // initialised, but nothing loaded
    ads.Load("A", LoadListener());
    ads.Load("B", LoadListener());
    Advance(0.9);
    ads.Show("A", ShowListener());
    // Refusing B must not disturb A, whose completion still arrives after the close.
    ads.Show("B", ShowListener()); // while A is on screen
    Advance(0.2);
    presenter->Close(true);
    Advance(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"show failed Interstitial NOT_INITIALIZED",
                                                "load failed Interstitial NOT_INITIALIZED", "initialised",
                                                "show failed Interstitial NOT_READY", "loaded A", "loaded B", "start A",
                                                "show failed B ALREADY_SHOWING", "complete A completed"}));
}

TEST_F(DesktopAdServiceTest, SettingsMakeItFailOnPurpose)
{
    // The values are offline, failLoads and failShows, in that order. The three services share one
    // queue and one events list, so each must have its answers before the next is set up.
    DesktopAdService offline{{true, false, ""}};
    Initialise(offline);
    DesktopAdService failingLoads{{false, true, ""}};
    Initialise(failingLoads);
    failingLoads.Load("A", LoadListener());
    // The banner listener takes the loaded callback first and the failed one second.
    failingLoads.LoadBanner("Banner", {nullptr, [this](const std::string&) { events.push_back("banner failed"); }});
    Advance(0.9);
    // Here the load succeeds and only the show fails, with the configured code as the error's
    // name.
    DesktopAdService failingShows{{false, false, "INTERNAL_ERROR"}};
    Initialise(failingShows);
    LoadAndShow(failingShows, "A");
    EXPECT_EQ(events, (std::vector<std::string>{"init failed NETWORK_ERROR", "initialised", "load failed A NO_FILL",
                                                "banner failed", "initialised", "loaded A", "show failed A INTERNAL_ERROR"}));
    EXPECT_FALSE(offline.IsInitialized());
}

TEST_F(DesktopAdServiceTest, BannerIsDrawnWhereItWasPlaced)
{
    Initialise(ads);
    ads.SetBannerPosition(BannerPosition::TopCenter);
    // Must not report "shown": the expected list holds that event once, from the second call.
    ads.ShowBanner("Banner", {nullptr, nullptr, [this] { events.push_back("shown"); }}); // not loaded yet
    ads.LoadBanner("Banner", {[this] { events.push_back("banner loaded"); }, nullptr});
    Advance(0.9);
    ads.ShowBanner("Banner", {nullptr, [this] { events.push_back("hidden"); }, [this] { events.push_back("shown"); }});
    EXPECT_EQ(presenter->banner, BannerPosition::TopCenter);
    Advance(0.2);
    ads.HideBanner();
    // Nothing is left to hide, so "hidden" must not be reported again.
    ads.HideBanner();
    EXPECT_FALSE(presenter->banner);
    Advance(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "banner loaded", "shown", "hidden"}));
}

TEST_F(DesktopAdServiceTest, AnswersForAServiceThatIsGoneAreDropped)
{
    // Lives outside the inner block because the queued callbacks capture it by reference and could
    // run after the service is destroyed.
    bool called = false;
    {
        DesktopAdService shortLived{DesktopAdSettings{}};
        shortLived.Initialize("game", false, {[&] { called = true; }, nullptr});
        Advance(0.5);
        shortLived.Load("A", LoadListener());
        Advance(0.9);
        shortLived.Show("A", ShowListener());
        // Clears what the first initialisation set. Only the second answer, still queued when the
        // service goes away, could set it again.
        called = false;
        shortLived.Initialize("game", false, {[&] { called = true; }, nullptr});
    }
    // The presenter still holds the close callback of the destroyed service, so running it must be
    // harmless.
    presenter->Close(true);
    Advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(events, std::vector<std::string>{"loaded A"}) << "not even the start of the show";
}

TEST(DesktopAdSettingsTest, FileIsReadStrictlyAndDamageIsReportedAndIgnored)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tankraid-ad-settings-test.json";
    struct Case {
        const char* text;
        bool offline, failLoads;
        const char* failShows;
        bool warned;
    };
    // One bad member discards the whole file: {"offline": true, "other": 1} gives offline false,
    // because the unknown key rejects the valid one along with it. A wrong type or an unacceptable
    // failure code does the same.
    const Case cases[] = {{R"({"offline": true, "failShows": "NOT_READY"})", true, false, "NOT_READY", false},
                          {R"({"failLoads": true})", false, true, "", false},
                          {R"({"offline": "yes"})", false, false, "", true},
                          {R"({"failShows": "rm -rf /"})", false, false, "", true},
                          {R"({"offline": true, "other": 1})", false, false, "", true},
                          {"[1, 2", false, false, "", true},
                          {"", false, false, "", true}};
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file, std::ios::binary) << c.text;
        LogCapture log;
        const DesktopAdSettings s = DesktopAdSettings::Load(file);
        EXPECT_EQ(s.offline, c.offline) << c.text;
        EXPECT_EQ(s.failLoads, c.failLoads) << c.text;
        EXPECT_EQ(s.failShows, c.failShows) << c.text;
        EXPECT_EQ(!log.Lines().empty(), c.warned) << c.text;
        if (c.warned) EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << "names the file";
    }
    std::ofstream(file, std::ios::binary) << std::string(DesktopAdSettings::MAX_FILE_BYTES + 1, ' ');
    EXPECT_FALSE(DesktopAdSettings::Load(file).offline);
    std::filesystem::remove(file);
    // A fresh capture, so that warnings from the oversized file do not count against the missing
    // one.
    LogCapture quiet;
    EXPECT_FALSE(DesktopAdSettings::Load(file).offline);
    EXPECT_TRUE(quiet.Lines().empty()) << "a missing file is no fault";
}

TEST(DesktopAdSettingsTest, TheCommandLineAddsFailuresToTheFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tankraid-ad-settings-run";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / DesktopAdSettings::FILE_NAME, std::ios::binary) << R"({"offline": true, "failShows": "A"})";
    Application::SetPersistentDataPath(folder);
    // Each source sets something the other lacks: offline is true only in the file, failLoads only
    // here. Both give a failShows code, "A" against "NOT_READY", to show which one wins.
    DesktopAdSettings::SetCommandLine({false, true, "NOT_READY"});
    const DesktopAdSettings run = DesktopAdSettings::ForThisRun();
    // The command line and the data path are process-wide, so both are reset before the checks;
    // run is a separate object and keeps its values.
    DesktopAdSettings::SetCommandLine({});
    Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(run.offline) << "from the file";
    EXPECT_TRUE(run.failLoads) << "from the command line";
    EXPECT_EQ(run.failShows, "NOT_READY") << "the command line's code wins";
}
