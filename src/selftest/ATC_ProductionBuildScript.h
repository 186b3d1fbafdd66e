#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/platformUsedEnum.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "selftest/SelfTestTally.h"

class ApplicationBuildSettingsScript;
class GameManagerScript;
class LevelGeneratorScript;

// Developer self-test of a release build: compares the configuration a release must have,
// entered in these fields with the scene, with what the running game holds, and logs
// every mismatch and a summary. It switches its own object off at creation and runs only
// when the object is switched on again.
class ATC_ProductionBuildScript : public engine::Component {
public:
    static inline int testsTotal = 0;
    static inline int testsPassed = 0;
    static inline int testsFailed = 0;
    static constexpr float START_DELAY_SECONDS = 1.0f;

    platformUsedEnum usedPlatformType = platformUsedEnum::ANDROID;
    bool isRemoteConfigInTestMode = false;
    std::string versionNumberInApplicationAndroid;
    int bandleVersionCodeAndroid = 0;
    std::string versionNumberPlayStore;
    int bandleNumberPlayStore = 0;
    std::string versionNumberInApplicationiOS;
    std::string bandleVersionCodeIOS;
    std::string versionNumberAppStore;
    int bandleNumberAppStore = 0;
    std::string companyName;
    std::string productName;
    int levelsAmountInGame = 0;
    int episodesAmountInGame = 0;
    int levelsPerEpisode = 0;
    bool isDemoRelease = false;
    bool isTestModeActive = false;
    std::string androidGameId;
    std::string iOSGameId;
    bool isAdEnabled = false;
    bool isTestAd = false;
    std::vector<bool> adsOccurancyArray;
    bool isInterstitialAdInUse = false;
    bool isRewardedAdsInUse = false;
    bool isBannerAdsInUse = false;
    std::string androidAdUnitId_Interstitial = "Android_Interstitial";
    std::string iOsAdUnitId_Interstitial = "iOS_Interstitial";
    std::string androidAdUnitId_Rewarded = "Android_Rewarded";
    std::string iOSAdUnitId_Rewarded = "iOS_Rewarded";
    std::string androidAdUnitId_Banner = "Android_Banner";
    std::string iOSAdUnitId_Banner = "iOS_Banner";
    bool isNotificationEnabled = false;
    platformUsedEnum notificationCenterType = platformUsedEnum::ANDROID;
    std::string notificaion_Title;
    int daysToFirst = 0;
    std::string notificaion_Text_1;
    int daysToSecond = 0;
    std::string notificaion_Text_2;
    int daysToThird = 0;
    std::string notificaion_Text_3;
    bool isRatingEnabled = false;
    bool isAnalyticsEnabled = false;
    std::string LinkToGameInPlayStore;
    std::string LinkToOrganizationInPlayStore;
    std::string LinkToWeb;
    std::string LinkToLinkedin;
    std::string LinkToFacebook;
    std::string LinkToInstagram;

    static SelfTestTally::Counters Counters() { return {testsTotal, testsPassed, testsFailed}; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void ExecuteTests();
    void ShowResult();
    engine::Routine ExecuteTestAfterDelay(float givenDelay);

    // The summary text of the counters so far, as ShowResult logs it.
    std::string ResultText() const;
    bool HasShownResult() const { return _hasShownResult; }

private:
    // Counts one comparison and logs it when the values differ.
    bool Check(std::string_view checkName, const std::string& expected, const std::string& actual,
        std::string_view butText = ", but is ");
    void CheckStoreVersions();
    void CheckBuildNumbers();
    void CheckAds();
    void CheckNotificationsAndLinks();
    // A field of the advertising front end or one of its handlers, by type name.
    std::vector<std::string> AdsField(std::string_view typeName, std::string_view field) const;

    engine::Ref<GameManagerScript> _gameManagerScriptRef;
    engine::Ref<ApplicationBuildSettingsScript> _applicationBuildSettingsScriptRef;
    engine::Ref<LevelGeneratorScript> _levelGeneratorScriptRef;
    bool _hasShownResult = false;
};
