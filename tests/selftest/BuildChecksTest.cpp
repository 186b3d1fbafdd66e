/*
 * Runs the production build checker against a start scene set up to satisfy it, then spoils chosen
 * values and reads the outcome from the log and the checker's counters. The fixture fills the
 * settings, the manager, the level generator and the checker with matching pairs, so a failure
 * beyond the advertising ones comes from what a test changed. Most tests switch the checker on for
 * one frame and call ExecuteTests themselves, while the timing tests let the frames trigger it.
 * The counters are static and add up over runs, so tests that run the checks repeatedly compare
 * differences or cumulative sums.
 */
#include <gtest/gtest.h>

#include "SelfTestFixture.h"
#include "core/LocalizationScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Application.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/FakeRemoteConfigService.h"
#include "platform/services/Services.h"
#include "selftest/ComponentFieldText.h"
#include "services/AdsManagerScript.h"

using engine::LogLevel;

namespace {

// The start scene of a build whose values all match the checker's, apart from the
// advertising front end, which the scene lacks.
class BuildChecksTest : public SelfTestFixture {
protected:
    // Each value given to the settings or the manager has a counterpart on the checker below, and
    // the two must be changed together. The settings come first because the checker's expected
    // version is copied from them. The theme count and the settings' level count are not set here,
    // as they already stand at 100; only the maps need resizing to agree.
    BuildChecksTest() : SelfTestFixture("0")
    {
        settings->applicationVersion = std::string(engine::Application::Version());
        settings->bundleVersionCodeAndroid = 4;
        settings->notificaion_Title = "Title";
        settings->daysToThird = 7;
        manager->versionNumberPlayStore = "1.2";
        manager->bandleNumberPlayStore = 12;
        auto* generator = runtime->CreateGameObject("Level Generator")->AddComponent<LevelGeneratorScript>();
        generator->mapsArray.resize(100);
        // This is static and outlives the fixture, so the destructor clears it again to keep the
        // link from reaching later tests.
        LocalizationScript::LINK_TO_VANTOLO_WEB = "https://example.org";
        checker = AddChecker<ATC_ProductionBuildScript>("ATC_ProductionBuild");
        checker->versionNumberInApplicationAndroid = settings->applicationVersion;
        checker->bandleVersionCodeAndroid = 4;
        checker->versionNumberPlayStore = "1.2";
        checker->bandleNumberPlayStore = 12;
        checker->companyName = std::string(engine::Application::CompanyName());
        checker->productName = std::string(engine::Application::ProductName());
        checker->levelsAmountInGame = 100;
        checker->episodesAmountInGame = 10;
        checker->levelsPerEpisode = 10;
        checker->notificaion_Title = "Title";
        checker->daysToThird = 7;
        checker->LinkToWeb = "https://example.org";
        // The store's numbers above came with an answer of the remote configuration.
        remoteConfig->Succeed({});
    }
    ~BuildChecksTest() override { LocalizationScript::LINK_TO_VANTOLO_WEB.clear(); }
    bool Logged(const std::string& text) const { return log.Contains(LogLevel::Error, text); }
    // Switched on for one frame: the checker has found the managers, its run is a second away.
    void SwitchOn()
    {
        // The frame count must stay well short of the second after which the checker runs by
        // itself, or its 46 checks would mix with those of the explicit ExecuteTests call.
        // Clearing the log leaves only what the test triggers afterwards.
        Run(*checker, 1);
        log.Clear();
    }
    // Failures of the run other than the missing advertising front end.
    int FailuresBesideAds() const
    {
        // Counts over the log since its last Clear, not from the static counters. The closing
        // summary also contains the word FAILED, but it is logged as a message and lacks the full
        // stop, so it is not counted. A store check failing with "numbers are unknown" does count,
        // since its text has no ", but is missing".
        int failures = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.find(" FAILED. ") != std::string::npos &&
                line.text.find(", but is missing") == std::string::npos)
                ++failures;
        return failures;
    }

    ATC_ProductionBuildScript* checker;
    // As a member it is installed after the base fixture's constructor and before this class's
    // constructor body, which is why the body can already make it answer.
    engine::ScopedService<engine::RemoteConfigService, engine::FakeRemoteConfigService> remoteConfig;
};

TEST_F(BuildChecksTest, DormantUntilSwitchedOnThenRunsOnceASecondLater)
{
    Frames(120);
    EXPECT_EQ(ATC_ProductionBuildScript::testsTotal, 0);
    // 59 frames are just too few for the delay, and the next two carry it past the second.
    Run(*checker, 59);
    EXPECT_EQ(ATC_ProductionBuildScript::testsTotal, 0);
    Frames(2);
    EXPECT_EQ(ATC_ProductionBuildScript::testsTotal, 46);
    EXPECT_EQ(FailuresBesideAds(), 0);
    EXPECT_TRUE(Logged("ATC_Check_Android_Game_ID FAILED. Expected , but is missing"));
    EXPECT_TRUE(Logged("ATC_Check_AdsOccuranceArray FAILED. Expected , but is missing"));
    // With matching values the 14 failures are all advertising ones: 46 checks less 14 leaves the
    // 32 passed in the summary.
    EXPECT_EQ(ATC_ProductionBuildScript::testsFailed, 14);
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "------- Testing of ATC_ProductionBuild on Platform ANDROID result: ------- \n testsTotal = 46\n"
        " testsPassed = 32\n testsFailed = 14\n --- Final Result : FAILED ---"));
    // Two more seconds with the checker still on must add nothing, which shows that the run does
    // not repeat.
    Frames(120);
    EXPECT_EQ(ATC_ProductionBuildScript::testsTotal, 46);
}

// Seven altered values give eight errors, because the 99 levels fail two checks: the level count
// itself, and the episode count, which comes out as 9 instead of 10. The expected "1.0.0" is
// written out, while the fixture takes it from Application::Version(), so a new application
// version means changing that line too.
TEST_F(BuildChecksTest, MismatchesNameTheCheckAndBothValues)
{
    settings->usedPlatformType = platformUsedEnum::iOS;
    settings->applicationVersion = "0.9";
    // The third threshold should be 3 * 10 = 30, so 35 is the entry the error names.
    settings->episodesTresholdsArray = {10, 20, 35, 40};
    settings->levelsAmountInGame = 99;
    settings->notificationCenterType = platformUsedEnum::iOS;
    manager->isRatingEnabled = true;
    // One trailing slash is enough to fail, as the link has to match exactly.
    LocalizationScript::LINK_TO_VANTOLO_WEB = "https://example.org/";
    SwitchOn();
    checker->ExecuteTests();
    for (const char* line : {
             "ATC_Check_Used_Platform_Type FAILED. Expected ANDROID, but is iOS",
             "ATC_Check_Version_Nr FAILED. Expected 1.0.0, but is 0.9",
             "ATC_Check_Levels_Amount FAILED. Expected 100, but is 100 and, 100 and, 99",
             "ATC_Check_Episodes_Amount FAILED. Expected 10, but is 9",
             "ATC_Check_Episodes_Tresholds_Array FAILED. Expected 30, but is 35",
             "ATC_Check_Is_Notification_Center_Type FAILED. Expected ANDROID, but is iOS",
             "ATC_Check_Is_Rating_Enabled FAILED. Expected False, but is True",
             "ATC_Check_Link_To_Vantolo_Web FAILED. Expected https://example.org, but is https://example.org/",
         })
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(FailuresBesideAds(), 8);

    log.Clear();
    // This check reads the application's own version rather than the settings' 0.9, so the
    // mismatch is made on the expected side.
    checker->versionNumberInApplicationAndroid = "2.0";
    checker->ExecuteTests();
    EXPECT_TRUE(Logged("ATC_Check_Version_Nr_In_ProjectSettings FAILED. Expected 2.0, but in Project Settings -> "
                       "Other Settings is " + std::string(engine::Application::Version())));
}

TEST_F(BuildChecksTest, StoreChecksRunOnlyOutsideRemoteTestModeForTheBuildsPlatform)
{
    // Test mode drops three checks, 46 to 43, on either platform. A null storeCheck means that no
    // store version error may appear.
    struct Case {
        bool testMode;
        platformUsedEnum platform;
        int checks;
        const char* storeCheck;
    } cases[] = {
        {false, platformUsedEnum::ANDROID, 46, "ATC_Check_Version_Nr_In_PlayStore"},
        {true, platformUsedEnum::ANDROID, 43, nullptr},
        {false, platformUsedEnum::iOS, 46, "ATC_Check_Version_Nr_In_AppStore"},
        {true, platformUsedEnum::iOS, 43, nullptr},
    };
    // Both stores get a wrong version, so whichever store check runs leaves its name in the log.
    manager->versionNumberPlayStore = manager->versionNumberAppStore = "9.9";
    SwitchOn();
    for (const Case& c : cases) {
        settings->isRemoteConfigInTestMode = c.testMode;
        settings->usedPlatformType = c.platform;
        // The total keeps growing over the four cases, so each is measured from its own starting
        // point.
        const int before = ATC_ProductionBuildScript::testsTotal;
        log.Clear();
        checker->ExecuteTests();
        EXPECT_EQ(ATC_ProductionBuildScript::testsTotal - before, c.checks);
        // The checker's App Store version was never set, so for iOS the expected value in the
        // message is blank; for Android it is the fixture's 1.2.
        EXPECT_EQ(c.storeCheck != nullptr, Logged(std::string(c.storeCheck ? c.storeCheck : "") +
                                                 " FAILED. Expected " +
                                                 (c.platform == platformUsedEnum::ANDROID ? "1.2" : "") + ", but is 9.9"));
    }
}

// No answer from the remote configuration, and none kept: the store checks fail saying
// that the store's numbers are unknown, rather than comparing with the empty defaults.
TEST_F(BuildChecksTest, WithoutAnAnswerTheStoresNumbersAreUnknownAndFail)
{
    // Takes the place of the fixture's service, which has already answered, until the end of this
    // test.
    engine::ScopedService<engine::RemoteConfigService, engine::FakeRemoteConfigService> unanswered;
    unanswered->Fail("offline");
    // The fixture's 1.2 and 12 would match the checker, so they are put back to empty values as if
    // no answer had ever arrived.
    manager->versionNumberPlayStore = "";
    manager->bandleNumberPlayStore = 0;
    SwitchOn();
    const int failedBefore = ATC_ProductionBuildScript::testsFailed;
    checker->ExecuteTests();
    const std::string unknown = ", but the store's numbers are unknown: the remote configuration gave no answer and none was kept";
    EXPECT_TRUE(Logged("ATC_Check_Version_Nr_In_PlayStore FAILED. Expected 1.2" + unknown));
    EXPECT_TRUE(Logged("ATC_Check_Bundle_Nr_In_PlayStore FAILED. Expected 12" + unknown));
    EXPECT_EQ(FailuresBesideAds(), 2);
    // The 14 advertising failures remain, and the version and bundle checks add two.
    EXPECT_EQ(ATC_ProductionBuildScript::testsFailed - failedBefore, 14 + 2);
}

TEST_F(BuildChecksTest, RunningTwiceReportsCumulativeTotals)
{
    Run(*checker, 61);
    // The second checker gets none of the expected values the fixture gave the first. Its summary
    // carries its own name but the sums of both runs, 2 * 46 = 92.
    auto* again = AddChecker<ATC_ProductionBuildScript>("ATC_ProductionBuild Again");
    Run(*again, 61);
    // The second checker expects the blank defaults, so more of its checks fail.
    EXPECT_EQ(ATC_ProductionBuildScript::testsTotal, 92);
    EXPECT_GT(ATC_ProductionBuildScript::testsFailed, 2 * 14);
    EXPECT_TRUE(log.Contains(LogLevel::Message,
        "------- Testing of ATC_ProductionBuild Again on Platform ANDROID result: ------- \n testsTotal = 92\n"
        " testsPassed = " + std::to_string(ATC_ProductionBuildScript::testsPassed) + "\n testsFailed = " +
        std::to_string(ATC_ProductionBuildScript::testsFailed) + "\n --- Final Result : FAILED ---"));
}

TEST_F(BuildChecksTest, AdOccurrencesMustMatchInLengthAsWellAsInValues)
{
    // Added before SwitchOn, because the checker looks up the managers during that frame.
    auto* ads = runtime->CreateGameObject("Ads Manager")->AddComponent<AdsManagerScript>();
    ads->adsOccurancyArray = {true, false};
    SwitchOn();
    // The list {true} agrees with the start of the actual one, so only a comparison of lengths can
    // reject it.
    struct Case {
        std::vector<bool> expected;
        const char* error;
    } cases[] = {
        {{true, false}, nullptr},
        {{true, false, true}, "ATC_Check_AdsOccuranceArray FAILED. Expected True, False, True, but is True, False"},
        {{true}, "ATC_Check_AdsOccuranceArray FAILED. Expected True, but is True, False"},
        {{false, false}, "ATC_Check_AdsOccuranceArray FAILED. Expected False, False, but is True, False"},
    };
    for (const Case& c : cases) {
        checker->adsOccurancyArray = c.expected;
        log.Clear();
        checker->ExecuteTests();
        if (c.error) EXPECT_TRUE(Logged(c.error)) << c.error;
        else EXPECT_FALSE(Logged("ATC_Check_AdsOccuranceArray FAILED. Expected True, False, but is True, False"));
        // The count also catches a failure worded differently from the text looked for: the equal
        // list must give none, and the others exactly one.
        EXPECT_EQ(FailuresBesideAds(), c.error ? 1 : 0);
    }
}

// A component the checker knows only by its registered name, as it knows the ad front end.
class SelfTestProbeScript final : public engine::Component {
public:
    bool isOn = true;
    int count = 12;
    std::string id = "abc";
    std::vector<bool> pattern = {true, false, true};
    float ratio = 0.5f;
    // The names passed here are the ones ComponentFieldText::Read is asked for. The float is
    // included as a type that Read does not turn into text.
    void Reflect(engine::FieldVisitor& v) override
    {
        v.Field("isOn", isOn);
        v.Field("count", count);
        v.Field("id", id);
        v.Field("pattern", pattern);
        v.Field("ratio", ratio);
    }
};
ENGINE_REGISTER_COMPONENT(SelfTestProbeScript);

TEST_F(BuildChecksTest, FieldsOfComponentsKnownByNameReadAsText)
{
    EXPECT_EQ(ComponentFieldText::Find(*runtime, "SelfTestProbeScript"), nullptr);
    // An inactive object must not be found, and it stays in the scene so that the later search has
    // to pass over it and return the active probe.
    runtime->CreateGameObject("Hidden")->AddComponent<SelfTestProbeScript>()->GetGameObject().SetActive(false);
    EXPECT_EQ(ComponentFieldText::Find(*runtime, "SelfTestProbeScript"), nullptr);
    auto* probe = runtime->CreateGameObject("Probe")->AddComponent<SelfTestProbeScript>();
    ASSERT_EQ(ComponentFieldText::Find(*runtime, "SelfTestProbeScript"), probe);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(ComponentFieldText::Read(*probe, "isOn"), Texts{"True"});
    EXPECT_EQ(ComponentFieldText::Read(*probe, "count"), Texts{"12"});
    EXPECT_EQ(ComponentFieldText::Read(*probe, "id"), Texts{"abc"});
    EXPECT_EQ(ComponentFieldText::Read(*probe, "pattern"), (Texts{"True", "False", "True"}));
    probe->pattern.clear();
    // An empty list is a valid reading and differs from nullopt, which stands for a field that is
    // absent or of an unsupported type.
    EXPECT_EQ(ComponentFieldText::Read(*probe, "pattern"), Texts{});
    EXPECT_EQ(ComponentFieldText::Read(*probe, "ratio"), std::nullopt);
    EXPECT_EQ(ComponentFieldText::Read(*probe, "absent"), std::nullopt);
}

} // namespace

namespace {

// The level count passes only when the themes, the maps and the settings all hold it.
TEST_F(BuildChecksTest, TheLevelCountMustMatchTheThemesTheMapsAndTheSettings)
{
    // Each failing case puts one of the three counts off by one, and the message lists them in the
    // order themes, maps, settings.
    struct Case {
        size_t themes;
        size_t maps;
        int levels;
        const char* error; // nullptr: passes
    };
    const Case cases[] = {{100, 100, 100, nullptr},
                          {99, 100, 100, "ATC_Check_Levels_Amount FAILED. Expected 100, but is 99 and, 100 and, 100"},
                          {100, 101, 100, "ATC_Check_Levels_Amount FAILED. Expected 100, but is 100 and, 101 and, 100"},
                          {100, 100, 99, "ATC_Check_Levels_Amount FAILED. Expected 100, but is 100 and, 100 and, 99"}};
    auto* generator = runtime->FindObjectOfType<LevelGeneratorScript>();
    ASSERT_NE(generator, nullptr);
    SwitchOn();
    for (const Case& c : cases) {
        // Growing repeats the last theme, so the step from 99 back to 100 restores the count with
        // a usable entry; 'A' serves only when there is no theme to repeat.
        generator->themeArrayX.resize(c.themes, generator->themeArrayX.empty() ? 'A' : generator->themeArrayX.back());
        generator->mapsArray.resize(c.maps);
        settings->levelsAmountInGame = c.levels;
        settings->levelsPerEpisode = 10;
        log.Clear();
        checker->ExecuteTests();
        // Looks for the check's name at the very start of a line, whatever figures follow. The
        // total number of failures would not do here, since 99 levels also upset the episode
        // count.
        bool anyLevelsError = false;
        for (const auto& line : log.Lines())
            anyLevelsError = anyLevelsError || line.text.rfind("ATC_Check_Levels_Amount FAILED", 0) == 0;
        if (c.error) EXPECT_TRUE(Logged(c.error)) << c.error;
        else EXPECT_FALSE(anyLevelsError) << c.themes << " themes, " << c.maps << " maps";
    }
}

} // namespace
