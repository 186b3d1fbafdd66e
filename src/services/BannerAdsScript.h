/*
 * Declares the banner handler, whose load state is static and therefore outlives the component and
 * its scene.
 */
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/AdService.h"

class AdsManagerScript;

// Loads, shows and hides the banner unit; consecutive load errors are retried three times.
class BannerAdsScript : public engine::Component {
public:
    // True from a successful load until the next LoadBanner or error; a new handler starts with
    // the value the last one left.
    static inline bool isBannerAdLoaded = false;
    static inline int bannerAdLoadingAttemptsCounter = 0;
    // Counts retries, not attempts: one load and three retries make four tries in a row.
    static constexpr int MAX_LOADING_RETRIES = 3;

    std::string androidAdUnitId_Banner = "Android_Banner";
    std::string iOSAdUnitId_Banner = "iOS_Banner";

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();

    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

private:
    bool IsInUse() const;

    engine::BannerPosition _bannerPosition = engine::BannerPosition::BottomCenter;
    std::string _adUnitIdBannerAd;
    engine::Ref<AdsManagerScript> _AdsManagerScriptRef;
};
