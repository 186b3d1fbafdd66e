// Calls into the advertising front end. Without one in the scene no ad is shown.
#include "platform/scene/Runtime.h"
#include "services/AdsManagerScript.h"
#include "ui/CanvasUI_Script.h"

AdsManagerScript* CanvasUI_Script::FindAdsManager()
{
    // Searched again on later calls for as long as nothing has been found.
    if (!_adsManagerScriptRef) _adsManagerScriptRef = GetRuntime().FindObjectOfType<AdsManagerScript>(true);
    return _adsManagerScriptRef.Get();
}

bool CanvasUI_Script::IsAdEnabled() const
{
    const AdsManagerScript* ads = _adsManagerScriptRef.Get();
    // A const method cannot store the result, so the search repeats until FindAdsManager has
    // filled the reference.
    if (!ads) ads = GetRuntime().FindObjectOfType<AdsManagerScript>(true);
    return ads && ads->isAdEnabled;
}

void CanvasUI_Script::ShowInterstitialAd()
{
    if (AdsManagerScript* ads = FindAdsManager()) ads->ShowInterstitialAd();
}

void CanvasUI_Script::CloseBannerAd()
{
    if (AdsManagerScript* ads = FindAdsManager()) ads->ShowBannerAd(false);
}

engine::Routine CanvasUI_Script::ifAllowedThenDisplayBannerAd(float givenDelay)
{
    // Real time keeps this delay running while the time scale is zero.
    co_await engine::WaitForSecondsRealtime{givenDelay};
    AdsManagerScript* ads = FindAdsManager();
    // Tested after the delay, so ad-free time gained during the wait still stops the banner.
    if (ads && ads->isBannerAdsInUse && ads->isAdEnabled && !IsTemporaryBonusAdsFreeStillValid()) ads->ShowBannerAd(true);
}
