/*
 * Connects the user interface to the ad service. Awake takes over the build's switches, finds the
 * handlers and asks for initialisation; its completion arrives through a callback, which starts
 * the first load of each ad kind in use. Show requests pass through IsReadyToShow, which asks for
 * initialisation again if it has not happened yet, and then go to the handler of that kind.
 */
#include "services/AdsManagerScript.h"

#include "core/ApplicationBuildSettingsScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/app/Network.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/services/AdService.h"
#include "platform/services/Services.h"
#include "services/AdsHouseAdPresenter.h"
#include "services/AdsListener.h"
#include "services/BannerAdsScript.h"
#include "services/InterstitialAdsScript.h"
#include "services/RewardedAdsScript.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(AdsManagerScript);

void AdsManagerScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("isAdEnabled", isAdEnabled);
    v.Field("isTestAd", isTestAd);
    v.Field("isInterstitialAdInUse", isInterstitialAdInUse);
    v.Field("isBannerAdsInUse", isBannerAdsInUse);
    v.Field("isRewardedAdsInUse", isRewardedAdsInUse);
    v.Field("androidGameId", androidGameId);
    v.Field("iOSGameId", iOSGameId);
    v.Field("adsOccurancyArray", adsOccurancyArray);
}

void AdsManagerScript::Awake()
{
    engine::Runtime& runtime = GetRuntime();
    _canvasUIScriptRef = runtime.FindObjectOfType<CanvasUI_Script>(true);
    applicationBuildSettingsScriptRef = runtime.FindObjectOfType<ApplicationBuildSettingsScript>(true);
    // The build settings override the values set on this component; without a settings object
    // those values stay in force.
    if (const ApplicationBuildSettingsScript* settings = applicationBuildSettingsScriptRef.Get()) {
        isAdEnabled = settings->isAdEnabled;
        isTestAd = settings->isTestAd;
        isInterstitialAdInUse = settings->isInterstitialAdInUse;
        isBannerAdsInUse = settings->isBannerAdsInUse;
        isRewardedAdsInUse = settings->isRewardedAdsInUse;
        androidGameId = settings->androidGameId;
        iOSGameId = settings->iOSGameId;
    }
    // The handlers are looked up before InitializeAds because its completion loads through these
    // references and skips a null one.
    InterstitialAdsScriptRef = GetGameObject().GetComponent<InterstitialAdsScript>();
    RewardedAdsScriptRef = GetGameObject().GetComponent<RewardedAdsScript>();
    BannerAdsScriptRef = GetGameObject().GetComponent<BannerAdsScript>();
    AdsHouseAdPresenter::InstallIfUnseen();
    InitializeAds();
}

void AdsManagerScript::InitializeAds()
{
    _gameId = androidGameId;
    // Offline, the service stays uninitialised, so the next show request comes back here and tries
    // again.
    if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Message("[Log Ads][AdsManager] No Internet connection therefore Ads initialization is not called");
        return;
    }
    engine::AdService& ads = engine::Services::Get<engine::AdService>();
    // Makes the call cheap to repeat: nothing happens once the service is initialised or where it
    // is not supported.
    if (ads.IsInitialized() || !ads.IsSupported()) return;
    engine::AdInitializationListener listener;
    listener.onComplete = AdsListener(this, &AdsManagerScript::OnInitializationComplete);
    listener.onFailed = AdsListener(this, [](AdsManagerScript&, const engine::AdError& error) {
        engine::Log::Message("[Log Ads][AdsManager] Ads initialization failed: " + error.name + " - " + error.message);
    });
    ads.Initialize(_gameId, isTestAd, std::move(listener));
}

void AdsManagerScript::OnInitializationComplete()
{
    // The switch is tested after initialisation, not before it, so the service can be initialised
    // with ads disabled. IsReadyToShow may then return true, and the interstitial and banner
    // handlers check the switches themselves before loading or showing.
    if (!isAdEnabled) {
        engine::Log::Message("[Log Ads][AdsManager] Ads initialization complete, but not used because ads are disabled");
        return;
    }
    engine::Log::Message("[Log Ads][AdsManager] Ads initialization complete for game id: " + _gameId);
    if (isInterstitialAdInUse && InterstitialAdsScriptRef) InterstitialAdsScriptRef->LoadAd();
    if (isRewardedAdsInUse && RewardedAdsScriptRef) RewardedAdsScriptRef->LoadAd();
    if (isBannerAdsInUse && BannerAdsScriptRef) BannerAdsScriptRef->LoadBanner();
}

// Reports the state right after the attempt. If completion arrives later, the current request is
// dropped, not queued, and a later one gets through.
bool AdsManagerScript::IsReadyToShow()
{
    InitializeAds();
    return engine::Services::Get<engine::AdService>().IsInitialized();
}

void AdsManagerScript::ShowInterstitialAd()
{
    if (IsReadyToShow() && InterstitialAdsScriptRef) InterstitialAdsScriptRef->ShowAd();
}

void AdsManagerScript::ShowRewardedAd()
{
    // Unlike the other two kinds, which do nothing when the service is not ready, a rewarded
    // request answers with the loading panel.
    if (!IsReadyToShow()) {
        DisplayLoadingAdAnimation();
        return;
    }
    if (RewardedAdsScriptRef) RewardedAdsScriptRef->ShowAd();
}

void AdsManagerScript::ShowBannerAd(bool isShown)
{
    if (!IsReadyToShow() || !BannerAdsScriptRef) return;
    if (isShown) BannerAdsScriptRef->ShowBannerAd();
    else BannerAdsScriptRef->HideBannerAd();
}

// Without a canvas or its panel this does nothing; a panel without an animator is still shown,
// just not animated.
void AdsManagerScript::DisplayLoadingAdAnimation()
{
    CanvasUI_Script* canvas = _canvasUIScriptRef.Get();
    engine::GameObject* panel = canvas ? canvas->networkInfoMenuPanel.Get() : nullptr;
    if (!panel) return;
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->Play("Network Info Menu - Ad Loading Animation");
}
