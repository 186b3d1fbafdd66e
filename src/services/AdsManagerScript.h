#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class ApplicationBuildSettingsScript;
class BannerAdsScript;
class CanvasUI_Script;
class InterstitialAdsScript;
class RewardedAdsScript;

// The advertising front end: the build's ad switches, initialisation of the ad service
// and the show requests of the user interface. The three handlers of the ad kinds sit on
// the same scene object.
class AdsManagerScript : public engine::Component {
public:
    engine::Ref<ApplicationBuildSettingsScript> applicationBuildSettingsScriptRef;
    bool isAdEnabled = false;
    bool isTestAd = false;
    bool isInterstitialAdInUse = false;
    bool isBannerAdsInUse = false;
    bool isRewardedAdsInUse = false;
    std::string androidGameId;
    std::string iOSGameId;
    engine::Ref<InterstitialAdsScript> InterstitialAdsScriptRef;
    engine::Ref<RewardedAdsScript> RewardedAdsScriptRef;
    engine::Ref<BannerAdsScript> BannerAdsScriptRef;
    // Only the production-build self-test reads it.
    std::vector<bool> adsOccurancyArray;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void InitializeAds();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowBannerAd(bool isShown);
    void DisplayLoadingAdAnimation();

    CanvasUI_Script* GetCanvasUI() const { return _canvasUIScriptRef.Get(); }

private:
    void OnInitializationComplete();
    bool IsReadyToShow();

    engine::Ref<CanvasUI_Script> _canvasUIScriptRef;
    std::string _gameId;
};
