/*
 * Compares the release values held in the component's own fields with those the running game
 * holds, and tallies the outcome in static counters. Start looks up the managers and schedules a
 * delayed coroutine, which runs the checks and then logs the summary. Both sides of a comparison
 * are turned into text first, so one helper can serve strings, numbers, flags and enums. Managers
 * known by type are read directly, while advertising components are reached by type and field
 * name. An absent object does not stop the run: blank managers or a marker text take its place and
 * the remaining checks go on.
 */
#include "selftest/ATC_ProductionBuildScript.h"

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"
#include "selftest/ComponentFieldText.h"

ENGINE_REGISTER_COMPONENT(ATC_ProductionBuildScript);

using engine::Log;
using T = SelfTestTally;

namespace {
// Stands in for a manager the scene lacks, so that its checks fail with the defaults
// instead of stopping the run.
template <class C>
const C& OrBlank(const engine::Ref<C>& ref, std::string_view what, std::string_view checker)
{
    // One blank per manager type is created on the first call, even when the reference is valid,
    // and is never deleted, so the returned reference stays usable for the rest of the process.
    // The error below is logged on each call, so an absent manager is reported again by each group
    // of checks that asks for it.
    static const C* const blank = new C();
    if (ref) return *ref;
    Log::Error(std::string(checker) + ": no " + std::string(what) + " in the scene");
    return *blank;
}

// Takes the place of a value that could not be read. It can't equal the text of a number, so a
// count comparison against it fails and the log shows why.
const char* const MISSING = "missing";
} // namespace

// Gives the visitor the expected values under the members' exact spelling, odd ones included. A
// new expected value needs a line here as well as its check, or visitors will not see it. The
// counters, the manager references and the shown flag are run state and stay out.
void ATC_ProductionBuildScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("usedPlatformType", usedPlatformType);
    v.Field("isRemoteConfigInTestMode", isRemoteConfigInTestMode);
    v.Field("versionNumberInApplicationAndroid", versionNumberInApplicationAndroid);
    v.Field("bandleVersionCodeAndroid", bandleVersionCodeAndroid);
    v.Field("versionNumberPlayStore", versionNumberPlayStore);
    v.Field("bandleNumberPlayStore", bandleNumberPlayStore);
    v.Field("versionNumberInApplicationiOS", versionNumberInApplicationiOS);
    v.Field("bandleVersionCodeIOS", bandleVersionCodeIOS);
    v.Field("versionNumberAppStore", versionNumberAppStore);
    v.Field("bandleNumberAppStore", bandleNumberAppStore);
    v.Field("companyName", companyName);
    v.Field("productName", productName);
    v.Field("levelsAmountInGame", levelsAmountInGame);
    v.Field("episodesAmountInGame", episodesAmountInGame);
    v.Field("levelsPerEpisode", levelsPerEpisode);
    v.Field("isDemoRelease", isDemoRelease);
    v.Field("isTestModeActive", isTestModeActive);
    v.Field("androidGameId", androidGameId);
    v.Field("iOSGameId", iOSGameId);
    v.Field("isAdEnabled", isAdEnabled);
    v.Field("isTestAd", isTestAd);
    v.Field("adsOccurancyArray", adsOccurancyArray);
    v.Field("isInterstitialAdInUse", isInterstitialAdInUse);
    v.Field("isRewardedAdsInUse", isRewardedAdsInUse);
    v.Field("isBannerAdsInUse", isBannerAdsInUse);
    v.Field("androidAdUnitId_Interstitial", androidAdUnitId_Interstitial);
    v.Field("iOsAdUnitId_Interstitial", iOsAdUnitId_Interstitial);
    v.Field("androidAdUnitId_Rewarded", androidAdUnitId_Rewarded);
    v.Field("iOSAdUnitId_Rewarded", iOSAdUnitId_Rewarded);
    v.Field("androidAdUnitId_Banner", androidAdUnitId_Banner);
    v.Field("iOSAdUnitId_Banner", iOSAdUnitId_Banner);
    v.Field("isNotificationEnabled", isNotificationEnabled);
    v.Field("notificationCenterType", notificationCenterType);
    v.Field("notificaion_Title", notificaion_Title);
    v.Field("daysToFirst", daysToFirst);
    v.Field("notificaion_Text_1", notificaion_Text_1);
    v.Field("daysToSecond", daysToSecond);
    v.Field("notificaion_Text_2", notificaion_Text_2);
    v.Field("daysToThird", daysToThird);
    v.Field("notificaion_Text_3", notificaion_Text_3);
    v.Field("isRatingEnabled", isRatingEnabled);
    v.Field("isAnalyticsEnabled", isAnalyticsEnabled);
    v.Field("LinkToGameInPlayStore", LinkToGameInPlayStore);
    v.Field("LinkToOrganizationInPlayStore", LinkToOrganizationInPlayStore);
    v.Field("LinkToWeb", LinkToWeb);
    v.Field("LinkToLinkedin", LinkToLinkedin);
    v.Field("LinkToFacebook", LinkToFacebook);
    v.Field("LinkToInstagram", LinkToInstagram);
}

// Switching off already here, before Start, keeps the delayed run from being scheduled while the
// scene is being set up.
void ATC_ProductionBuildScript::Awake() { GetGameObject().SetActive(false); }

// The lookups come before the coroutine because the checks use only these stored references. A
// lookup that finds nothing is tolerated, as the checks handle an empty reference themselves.
void ATC_ProductionBuildScript::Start()
{
    engine::Runtime& runtime = GetRuntime();
    _gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    _applicationBuildSettingsScriptRef = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    _levelGeneratorScriptRef = runtime.FindObjectOfType<LevelGeneratorScript>();
    StartCoroutine(ExecuteTestAfterDelay(START_DELAY_SECONDS));
}

// The managers' values are read after the wait, so the checks judge what the game holds then, not
// what it held in Start. The summary must come last because it reports the counters that the tests
// fill.
engine::Routine ATC_ProductionBuildScript::ExecuteTestAfterDelay(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    ExecuteTests();
    ShowResult();
}

// The match is exact text: "1.2" against "1.20" is a failure. A pass logs nothing. The butText
// argument is the wording between the two values, which lets a caller say where the actual one was
// read. The result tells whether the check passed; the calls in these groups rely on the counting
// and logging alone.
bool ATC_ProductionBuildScript::Check(std::string_view checkName, const std::string& expected,
    const std::string& actual, std::string_view butText)
{
    if (T::Count(Counters(), expected == actual)) return true;
    Log::Error(std::string(checkName) + " FAILED. Expected " + expected + std::string(butText) + actual);
    return false;
}

// Nothing here resets the static counters, so calling this twice adds the second run to the totals
// of the first. A failed check does not end the run; all groups are still visited.
void ATC_ProductionBuildScript::ExecuteTests()
{
    const auto& settings = OrBlank(_applicationBuildSettingsScriptRef, "ApplicationBuildSettingsScript", GetGameObject().name);
    const auto& manager = OrBlank(_gameManagerScriptRef, "GameManagerScript", GetGameObject().name);

    Check("ATC_Check_Used_Platform_Type", T::Text(usedPlatformType), T::Text(settings.usedPlatformType));
    Check("ATC_Check_Version_Nr", versionNumberInApplicationAndroid, settings.applicationVersion);
    // The same expected version is held against a second source, the application's own version, so
    // the settings component and the project settings must both agree with it.
    Check("ATC_Check_Version_Nr_In_ProjectSettings", versionNumberInApplicationAndroid,
        std::string(engine::Application::Version()), ", but in Project Settings -> Other Settings is ");
    Check("ATC_Check_Is_RemoteConfig_inTestMode", T::Text(isRemoteConfigInTestMode),
        T::Text(settings.isRemoteConfigInTestMode));
    CheckStoreVersions();
    Check("ATC_Check_Company_Name", companyName, std::string(engine::Application::CompanyName()));
    Check("ATC_Check_Product_Name", productName, std::string(engine::Application::ProductName()));
    CheckBuildNumbers();
    Check("ATC_Check_Is_Demo_Release", T::Text(isDemoRelease), T::Text(manager.isDemoRelease));
    Check("ATC_Check_Is_Test_Mode_Active", T::Text(isTestModeActive), T::Text(manager.isTestModeActive));
    CheckAds();
    CheckNotificationsAndLinks();
}

void ATC_ProductionBuildScript::CheckStoreVersions()
{
    const auto& settings = OrBlank(_applicationBuildSettingsScriptRef, "ApplicationBuildSettingsScript", GetGameObject().name);
    const auto& manager = OrBlank(_gameManagerScriptRef, "GameManagerScript", GetGameObject().name);
    // In remote test mode the whole group is skipped, not failed: the total is three checks lower
    // than in a normal run.
    if (settings.isRemoteConfigInTestMode) return;
    // Without any answer the game manager holds the defaults, which say nothing of the store.
    const bool known = engine::Services::Get<engine::RemoteConfigService>().HasAnswer();
    // With no answer the check counts as failed without comparing, because a default that happened
    // to equal the expected number would otherwise pass. The build codes below bypass this helper,
    // as they come from the local settings and are known either way.
    const auto store = [this, known](std::string_view checkName, const std::string& expected, const std::string& actual) {
        if (known) {
            Check(checkName, expected, actual);
            return;
        }
        T::Count(Counters(), false);
        Log::Error(std::string(checkName) + " FAILED. Expected " + expected +
            ", but the store's numbers are unknown: the remote configuration gave no answer and none was kept");
    };
    // The platform is the one in the running settings, not the expected one, and any value other
    // than ANDROID takes the iOS branch. The iOS build code is already a string, so it is compared
    // without conversion, unlike the Android number.
    if (settings.usedPlatformType == platformUsedEnum::ANDROID) {
        Check("ATC_Check_Bandle_Version_Code_Android", T::Text(bandleVersionCodeAndroid),
            T::Text(settings.bundleVersionCodeAndroid));
        store("ATC_Check_Version_Nr_In_PlayStore", versionNumberPlayStore, manager.versionNumberPlayStore);
        store("ATC_Check_Bundle_Nr_In_PlayStore", T::Text(bandleNumberPlayStore), T::Text(manager.bandleNumberPlayStore));
    } else {
        Check("ATC_Check_Bandle_Version_Code_iOS", bandleVersionCodeIOS, settings.bundleVersionCodeIOS);
        store("ATC_Check_Version_Nr_In_AppStore", versionNumberAppStore, manager.versionNumberAppStore);
        store("ATC_Check_Bundle_Nr_In_AppStore", T::Text(bandleNumberAppStore), T::Text(manager.bandleNumberAppStore));
    }
}

// The level count is kept in three places, the themes, the maps and the settings, and they count
// as a single check that passes only if all agree. With 50 expected and 50 themes, 49 maps and 50
// in the settings, one failure is counted and the log lists 50, 49, 50 in that order.
void ATC_ProductionBuildScript::CheckBuildNumbers()
{
    const auto& settings = OrBlank(_applicationBuildSettingsScriptRef, "ApplicationBuildSettingsScript", GetGameObject().name);
    const LevelGeneratorScript* generator = _levelGeneratorScriptRef.Get();
    const std::string themes = generator ? T::Text(static_cast<int>(generator->themeArrayX.size())) : MISSING;
    const std::string maps = generator ? T::Text(static_cast<int>(generator->mapsArray.size())) : MISSING;
    const std::string expectedLevels = T::Text(levelsAmountInGame);
    const std::string levels = T::Text(settings.levelsAmountInGame);
    const bool levelsPass = themes == expectedLevels && maps == expectedLevels && levels == expectedLevels;
    if (!T::Count(Counters(), levelsPass))
        Log::Error("ATC_Check_Levels_Amount FAILED. Expected " + expectedLevels + ", but is " + themes + " and, " +
            maps + " and, " + levels);

    const int perEpisode = settings.levelsPerEpisode;
    // Whole episodes only: 50 levels at 12 per episode give 4. A zero episode length gives 0
    // instead of dividing by zero.
    const int episodes = perEpisode == 0 ? 0 : settings.levelsAmountInGame / perEpisode;
    Check("ATC_Check_Episodes_Amount", T::Text(episodesAmountInGame), T::Text(episodes));

    // The thresholds close the episodes: L, 2L, 3L, ...; an empty array closes none.
    const std::vector<int>& thresholds = settings.episodesTresholdsArray;
    // The starting texts serve the empty array, where the loop never runs and the log must still
    // say what was wanted first.
    std::string expected = T::Text(perEpisode), actual = "empty";
    bool same = !thresholds.empty();
    // Stops at the first wrong threshold so the log names that pair. With 10 levels per episode
    // and thresholds 10, 20, 35, the third entry should be 30, so the message expects 30 and shows
    // 35.
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const int wanted = perEpisode * static_cast<int>(i + 1);
        if (thresholds[i] == wanted) continue;
        same = false;
        expected = T::Text(wanted);
        actual = T::Text(thresholds[i]);
        break;
    }
    if (!T::Count(Counters(), same))
        Log::Error("ATC_Check_Episodes_Tresholds_Array FAILED. Expected " + expected + ", but is " + actual);

    // The episode count and thresholds above are worked out from the settings' own episode length;
    // this check ties that length to the expected one.
    Check("ATC_Check_Levels_Amount_In_Episode", T::Text(levelsPerEpisode), T::Text(perEpisode));
}

// Yields the marker as a single element both when the component is not found and when it has no
// such field. The names are plain strings, so renaming an advertising class or field breaks no
// build but makes its check read the marker.
std::vector<std::string> ATC_ProductionBuildScript::AdsField(std::string_view typeName, std::string_view field) const
{
    engine::Component* component = ComponentFieldText::Find(GetRuntime(), typeName);
    std::optional<std::vector<std::string>> value;
    if (component) value = ComponentFieldText::Read(*component, field);
    return value ? *value : std::vector<std::string>{MISSING};
}

void ATC_ProductionBuildScript::CheckAds()
{
    // A single value comes back as a one-element list, so joining leaves it unchanged. The flag
    // checks depend on T::Text and the field reader spelling true and false alike.
    const auto ads = [this](std::string_view field) { return T::Join(AdsField("AdsManagerScript", field), ", "); };
    Check("ATC_Check_Android_Game_ID", androidGameId, ads("androidGameId"));
    Check("ATC_Check_iOS_Game_ID", iOSGameId, ads("iOSGameId"));
    Check("ATC_Check_Is_Ad_Enabled", T::Text(isAdEnabled), ads("isAdEnabled"));
    Check("ATC_Check_Is_Test_Ad", T::Text(isTestAd), ads("isTestAd"));
    std::vector<std::string> expectedOccurrence;
    // Elements of a vector<bool> are proxies, so each is copied into a plain bool before it is
    // turned into text.
    for (bool shown : adsOccurancyArray) expectedOccurrence.push_back(T::Text(shown));
    const std::vector<std::string> occurrence = AdsField("AdsManagerScript", "adsOccurancyArray");
    // The lists are compared element by element, so length and order count too; joining is only
    // for the message.
    if (!T::Count(Counters(), occurrence == expectedOccurrence))
        Log::Error("ATC_Check_AdsOccuranceArray FAILED. Expected " + T::Join(expectedOccurrence, ", ") + ", but is " +
            T::Join(occurrence, ", "));

    // The unit ids live in separate handler components, one for each ad format, so the type name
    // is passed along with the field.
    const auto unit = [this](std::string_view type, std::string_view field) { return T::Join(AdsField(type, field), ", "); };
    Check("ATC_Check_Is_Interstitial_Ad_In_Use", T::Text(isInterstitialAdInUse), ads("isInterstitialAdInUse"));
    Check("ATC_Check_AndroidAdUnitId_Interstitial", androidAdUnitId_Interstitial,
        unit("InterstitialAdsScript", "androidAdUnitId_Interstitial"));
    Check("ATC_Check_iOSAdUnitId_Interstitial", iOsAdUnitId_Interstitial,
        unit("InterstitialAdsScript", "iOsAdUnitId_Interstitial"));
    Check("ATC_Check_Is_Rewarded_Ad_In_Use", T::Text(isRewardedAdsInUse), ads("isRewardedAdsInUse"));
    Check("ATC_Check_AndroidAdUnitId_Rewarded", androidAdUnitId_Rewarded,
        unit("RewardedAdsScript", "androidAdUnitId_Rewarded"));
    Check("ATC_Check_iOSAdUnitId_Rewarded", iOSAdUnitId_Rewarded, unit("RewardedAdsScript", "iOSAdUnitId_Rewarded"));
    Check("ATC_Check_Is_Banner_Ad_In_Use", T::Text(isBannerAdsInUse), ads("isBannerAdsInUse"));
    Check("ATC_Check_AndroidAdUnitId_Banner", androidAdUnitId_Banner, unit("BannerAdsScript", "androidAdUnitId_Banner"));
    Check("ATC_Check_iOSAdUnitId_Banner", iOSAdUnitId_Banner, unit("BannerAdsScript", "iOSAdUnitId_Banner"));
}

// Notification values come from the build settings, but the rating and analytics flags come from
// the game manager. The links are compared with constants of the LocalizationScript class, which
// need no object in the scene, so changing a link means changing both the constant and the
// expected field.
void ATC_ProductionBuildScript::CheckNotificationsAndLinks()
{
    const auto& s = OrBlank(_applicationBuildSettingsScriptRef, "ApplicationBuildSettingsScript", GetGameObject().name);
    const auto& manager = OrBlank(_gameManagerScriptRef, "GameManagerScript", GetGameObject().name);
    Check("ATC_Check_Is_Notification_Enabled", T::Text(isNotificationEnabled), T::Text(s.isNotificationEnabled));
    Check("ATC_Check_Is_Notification_Center_Type", T::Text(notificationCenterType), T::Text(s.notificationCenterType));
    Check("ATC_Check_Notification_Title", notificaion_Title, s.notificaion_Title);
    Check("ATC_Check_Notification_Day_First", T::Text(daysToFirst), T::Text(s.daysToFirst));
    Check("ATC_Check_Notification_Text_1", notificaion_Text_1, s.notificaion_Text_1);
    Check("ATC_Check_Notification_Day_Second", T::Text(daysToSecond), T::Text(s.daysToSecond));
    Check("ATC_Check_Notification_Text_2", notificaion_Text_2, s.notificaion_Text_2);
    Check("ATC_Check_Notification_Day_Third", T::Text(daysToThird), T::Text(s.daysToThird));
    Check("ATC_Check_Notification_Text_3", notificaion_Text_3, s.notificaion_Text_3);
    Check("ATC_Check_Is_Rating_Enabled", T::Text(isRatingEnabled), T::Text(manager.isRatingEnabled));
    Check("ATC_Check_Is_Analytics_Enabled", T::Text(isAnalyticsEnabled), T::Text(manager.isAnalyticsEnabled));
    Check("ATC_Check_Link_To_Game_In_PlayStore", LinkToGameInPlayStore, LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
    Check("ATC_Check_Link_To_Organization_In_PlayStore", LinkToOrganizationInPlayStore,
        LocalizationScript::LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE);
    Check("ATC_Check_Link_To_Vantolo_Web", LinkToWeb, LocalizationScript::LINK_TO_VANTOLO_WEB);
    Check("ATC_Check_Link_To_Linkedin", LinkToLinkedin, LocalizationScript::LINK_TO_VANTOLO_LINKEDIN);
    Check("ATC_Check_Link_To_Facebook", LinkToFacebook, LocalizationScript::LINK_TO_VANTOLO_FACEBOOK);
    Check("ATC_Check_Link_To_Instagram", LinkToInstagram, LocalizationScript::LINK_TO_VANTOLO_INSTAGRAM);
}

std::string ATC_ProductionBuildScript::ResultText() const
{
    const ApplicationBuildSettingsScript* settings = _applicationBuildSettingsScriptRef.Get();
    // Without a settings object the summary names ANDROID. The reference is read directly here, so
    // asking for the text logs no error.
    return T::Summary(GetGameObject().name, settings ? settings->usedPlatformType : platformUsedEnum::ANDROID, Counters());
}

void ATC_ProductionBuildScript::ShowResult()
{
    Log::Message(ResultText());
    // Set only after the summary is logged and not cleared here, so it stays true through later
    // runs.
    _hasShownResult = true;
}
