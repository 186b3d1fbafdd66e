/*
 * Keeps an interstitial loaded for the next request. AdsManagerScript starts the first load once
 * the service is initialised; after that the end of a show, completed or failed, starts the next
 * one. Failed loads repeat up to a limit, and both switches of the manager are checked before each
 * load and show.
 */
#include "services/InterstitialAdsScript.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "services/AdsCompletionText.h"
#include "services/AdsManagerScript.h"
#include "services/AdsUnitListeners.h"

ENGINE_REGISTER_COMPONENT(InterstitialAdsScript);

namespace {
constexpr const char* TAG = "[Log Ads][Interstitial Ad] ";
}

void InterstitialAdsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("androidAdUnitId_Interstitial", androidAdUnitId_Interstitial);
    v.Field("iOsAdUnitId_Interstitial", iOsAdUnitId_Interstitial);
}

void InterstitialAdsScript::Awake()
{
    _unitIdInterstitalAd = androidAdUnitId_Interstitial;
    _AdsManagerScriptRef = GetGameObject().GetComponent<AdsManagerScript>();
}

bool InterstitialAdsScript::IsInUse() const
{
    const AdsManagerScript* manager = _AdsManagerScriptRef.Get();
    return manager && manager->isInterstitialAdInUse && manager->isAdEnabled;
}

void InterstitialAdsScript::LoadAd()
{
    if (!IsInUse()) return;
    engine::Log::Message(std::string(TAG) + "Ad Unit is loading content: " + _unitIdInterstitalAd);
    engine::Services::Get<engine::AdService>().Load(_unitIdInterstitalAd, MakeAdLoadListener(this));
}

void InterstitialAdsScript::ShowAd()
{
    if (!IsInUse()) return;
    engine::Log::Message(std::string(TAG) + "Ad Unit is showing content: " + _unitIdInterstitalAd);
    // Whether an ad is loaded is not checked here; a failure the service reports goes to
    // OnAdShowFailure, which loads again.
    engine::Services::Get<engine::AdService>().Show(_unitIdInterstitalAd, MakeAdShowListener(this));
}

void InterstitialAdsScript::OnAdLoaded(const std::string& adUnitId)
{
    // An answer for another unit must not reset this unit's failure counter.
    if (adUnitId != _unitIdInterstitalAd) return;
    engine::Log::Message(std::string(TAG) + "Ad Unit successfully loads content: " + adUnitId);
    interstitialAdLoadingAttemptsCounter = 0;
}

void InterstitialAdsScript::OnAdFailedToLoad(const std::string& adUnitId, const engine::AdError& error)
{
    engine::Log::Message(std::string(TAG) + "Error loading Ad Unit: " + adUnitId + " - " + error.name + " - " +
                         error.message);
    interstitialAdLoadingAttemptsCounter += 1;
    // Failures one to three load again and the fourth stops. The counter returns to zero only in
    // OnAdLoaded.
    if (interstitialAdLoadingAttemptsCounter <= MAX_LOADING_RETRIES) LoadAd();
}

void InterstitialAdsScript::OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletion completion)
{
    if (adUnitId != _unitIdInterstitalAd) return;
    engine::Log::Message(std::string(TAG) + "Ad service show complete: " + adUnitId + " - " + AdsCompletionText(completion));
    // The completion value is only logged, so a skipped ad is replaced just like one watched to
    // the end.
    LoadAd();
}

void InterstitialAdsScript::OnAdShowFailure(const std::string& adUnitId, const engine::AdError& error)
{
    engine::Log::Message(std::string(TAG) + "Error showing Ad Unit " + adUnitId + ": " + error.name + " - " +
                         error.message);
    // Loads a replacement but leaves the counter alone, since it counts load failures and not show
    // failures.
    LoadAd();
}
