/*
 * Connects the build settings component to the engine: it registers the type, hands its fields by
 * name to whichever visitor asks, and offers a range-checked reading of the level count. The
 * fields themselves are plain public data, so code that reads levelsAmountInGame directly bypasses
 * that check.
 */
#include "core/ApplicationBuildSettingsScript.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ApplicationBuildSettingsScript);

// Each key is spelled exactly like its member, including forms such as "notificaion_Title". The
// keys are what ties stored data to the fields, so renaming one means changing the data with it. A
// new field in the header needs a line here too, or visitors won't see it.
void ApplicationBuildSettingsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("usedPlatformType", usedPlatformType);
    v.Field("levelsAmountInGame", levelsAmountInGame);
    v.Field("levelsPerEpisode", levelsPerEpisode);
    v.Field("episodesTresholdsArray", episodesTresholdsArray);
    v.Field("applicationVersion", applicationVersion);
    v.Field("bundleVersionCodeAndroid", bundleVersionCodeAndroid);
    v.Field("bundleVersionCodeIOS", bundleVersionCodeIOS);
    v.Field("isRemoteConfigInTestMode", isRemoteConfigInTestMode);
    v.Field("showInfoPanelInTestMode", showInfoPanelInTestMode);
    v.Field("isDemoRelease", isDemoRelease);
    v.Field("isTestModeActive", isTestModeActive);
    v.Field("testModeLevels", testModeLevels);
    v.Field("tmRangeDown", tmRangeDown);
    v.Field("tmRangeUp", tmRangeUp);
    v.Field("isAdEnabled", isAdEnabled);
    v.Field("isTestAd", isTestAd);
    v.Field("isInterstitialAdInUse", isInterstitialAdInUse);
    v.Field("isBannerAdsInUse", isBannerAdsInUse);
    v.Field("isRewardedAdsInUse", isRewardedAdsInUse);
    v.Field("androidGameId", androidGameId);
    v.Field("iOSGameId", iOSGameId);
    v.Field("isNotificationEnabled", isNotificationEnabled);
    v.Field("notificaion_Title", notificaion_Title);
    v.Field("notificationCenterType", notificationCenterType);
    v.Field("daysToFirst", daysToFirst);
    v.Field("notificaion_Text_1", notificaion_Text_1);
    v.Field("daysToSecond", daysToSecond);
    v.Field("notificaion_Text_2", notificaion_Text_2);
    v.Field("daysToThird", daysToThird);
    v.Field("notificaion_Text_3", notificaion_Text_3);
    v.Field("isRatingEnabled", isRatingEnabled);
    v.Field("isAnalyticsEnabled", isAnalyticsEnabled);
}

int ApplicationBuildSettingsScript::CheckedLevelsAmountInGame() const
{
    // Both ends are allowed: 0 and 10000 are returned as they are, while -1 and 10001 fall through
    // to the error. The field keeps its refused value, so every further call logs again.
    if (levelsAmountInGame >= 0 && levelsAmountInGame <= MAX_LEVELS_IN_GAME) return levelsAmountInGame;
    engine::Log::Error("levelsAmountInGame " + std::to_string(levelsAmountInGame) + " refused: a build has 0 to " +
        std::to_string(MAX_LEVELS_IN_GAME) + " levels");
    return 0;
}
