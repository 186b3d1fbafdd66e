#pragma once
#include <string>
#include <vector>

#include "core/platformUsedEnum.h"
#include "platform/scene/Component.h"

// Build-wide switches and numbers, set per build with the scene data. No behaviour:
// other components find it by type and copy what they need.
class ApplicationBuildSettingsScript : public engine::Component {
public:
    platformUsedEnum usedPlatformType = platformUsedEnum::ANDROID;
    int levelsAmountInGame = 0;
    int levelsPerEpisode = 0;
    std::vector<int> episodesTresholdsArray;
    std::string applicationVersion;
    int bundleVersionCodeAndroid = 0;
    std::string bundleVersionCodeIOS;
    bool isRemoteConfigInTestMode = false;
    bool showInfoPanelInTestMode = false;
    bool isDemoRelease = false;
    bool isTestModeActive = false;
    int testModeLevels = 0;
    int tmRangeDown = 0;
    int tmRangeUp = 0;
    bool isAdEnabled = false;
    bool isTestAd = false;
    bool isInterstitialAdInUse = false;
    bool isBannerAdsInUse = false;
    bool isRewardedAdsInUse = false;
    std::string androidGameId;
    std::string iOSGameId;
    bool isNotificationEnabled = false;
    std::string notificaion_Title;
    platformUsedEnum notificationCenterType = platformUsedEnum::ANDROID;
    int daysToFirst = 0;
    std::string notificaion_Text_1;
    int daysToSecond = 0;
    std::string notificaion_Text_2;
    int daysToThird = 0;
    std::string notificaion_Text_3;
    bool isRatingEnabled = false;
    bool isAnalyticsEnabled = false;

    // The most levels a build may declare: every level's progress is kept in memory and in
    // the save file.
    static constexpr int MAX_LEVELS_IN_GAME = 10000;

    void Reflect(engine::FieldVisitor& v) override;
    // levelsAmountInGame when it is from 0 to MAX_LEVELS_IN_GAME; any other value is refused
    // with an error and gives 0, so that no level can be entered.
    int CheckedLevelsAmountInGame() const;
};
