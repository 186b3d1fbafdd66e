/*
 * Declares the interstitial handler, which takes its unit id in Awake and receives the service's
 * answers through its public On methods.
 */
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/AdService.h"

class AdsManagerScript;

// Loads and shows the interstitial unit; consecutive load failures are retried three times.
class InterstitialAdsScript : public engine::Component {
public:
    // Static, so failures counted before a scene change still count for the next handler.
    static inline int interstitialAdLoadingAttemptsCounter = 0;
    static constexpr int MAX_LOADING_RETRIES = 3;

    std::string androidAdUnitId_Interstitial = "Android_Interstitial";
    std::string iOsAdUnitId_Interstitial = "iOS_Interstitial";

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void LoadAd();
    void ShowAd();

    // MakeAdLoadListener and MakeAdShowListener bind these four by name, so renaming one breaks
    // the templates.
    void OnAdLoaded(const std::string& adUnitId);
    void OnAdFailedToLoad(const std::string& adUnitId, const engine::AdError& error);
    void OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletion completion);
    void OnAdShowFailure(const std::string& adUnitId, const engine::AdError& error);

    // Empty until Awake has run.
    const std::string& GetUnitId() const { return _unitIdInterstitalAd; }

private:
    bool IsInUse() const;

    std::string _unitIdInterstitalAd;
    engine::Ref<AdsManagerScript> _AdsManagerScriptRef;
};
