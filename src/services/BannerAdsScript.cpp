/*
 * Takes the banner unit through loading, showing and hiding. LoadBanner clears the loaded flag and
 * the service's callbacks set it again or retry; ShowBannerAd shows only while the flag is set.
 * The manager on the same object supplies the switches that allow loading and showing.
 */
#include "services/BannerAdsScript.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "services/AdsListener.h"
#include "services/AdsManagerScript.h"

ENGINE_REGISTER_COMPONENT(BannerAdsScript);

namespace {
constexpr const char* TAG = "[Log Ads][Banner Ad] ";

void LogBanner(const std::string& text) { engine::Log::Message(TAG + text); }
} // namespace

void BannerAdsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("_bannerPosition", _bannerPosition);
    v.Field("androidAdUnitId_Banner", androidAdUnitId_Banner);
    v.Field("iOSAdUnitId_Banner", iOSAdUnitId_Banner);
}

void BannerAdsScript::Awake()
{
    _adUnitIdBannerAd = androidAdUnitId_Banner;
    _AdsManagerScriptRef = GetGameObject().GetComponent<AdsManagerScript>();
}

void BannerAdsScript::Start() { engine::Services::Get<engine::AdService>().SetBannerPosition(_bannerPosition); }

bool BannerAdsScript::IsInUse() const
{
    const AdsManagerScript* manager = _AdsManagerScriptRef.Get();
    // Without a manager the banner counts as not in use. The switches are read on each call, so a
    // change takes effect at the next one.
    return manager && manager->isBannerAdsInUse && manager->isAdEnabled;
}

void BannerAdsScript::LoadBanner()
{
    // Cleared before the switch check, so a disabled banner does not keep an old loaded state.
    isBannerAdLoaded = false;
    if (!IsInUse()) return;
    engine::BannerLoadOptions options;
    options.onLoaded = AdsListener(this, &BannerAdsScript::OnBannerLoaded);
    options.onError = AdsListener(this, &BannerAdsScript::OnBannerError);
    engine::Services::Get<engine::AdService>().LoadBanner(_adUnitIdBannerAd, std::move(options));
    LogBanner("Ad Unit is loading content: " + _adUnitIdBannerAd + " , options = loadCallback, errorCallback");
}

void BannerAdsScript::OnBannerLoaded()
{
    LogBanner("Ad Unit successfully loads content: " + _adUnitIdBannerAd);
    isBannerAdLoaded = true;
    bannerAdLoadingAttemptsCounter = 0;
}

void BannerAdsScript::OnBannerError(const std::string& message)
{
    LogBanner("Banner Error: " + message);
    isBannerAdLoaded = false;
    bannerAdLoadingAttemptsCounter += 1;
    // Errors one to three each start another load; the fourth makes the counter 4 and stops. Only
    // a successful load resets it, so until then further failures are not retried.
    if (bannerAdLoadingAttemptsCounter <= MAX_LOADING_RETRIES) LoadBanner();
}

void BannerAdsScript::ShowBannerAd()
{
    if (!IsInUse()) return;
    if (!isBannerAdLoaded) {
        LogBanner("Ad Unit is NOT showing content, because Ad was not previously loaded. isBannerAdLoaded = False");
        // Starts a load but does not remember the request: the banner appears only if ShowBannerAd
        // is called again after loading.
        LoadBanner();
        return;
    }
    engine::BannerShowOptions options;
    options.onClicked = AdsListener(this, [](BannerAdsScript&) { LogBanner("Banner was clicked"); });
    options.onShown = AdsListener(this, [](BannerAdsScript&) { LogBanner("Banner shown"); });
    options.onHidden = AdsListener(this, [](BannerAdsScript&) { LogBanner("Banner hidden"); });
    engine::Services::Get<engine::AdService>().ShowBanner(_adUnitIdBannerAd, std::move(options));
    LogBanner("Banner showed");
}

void BannerAdsScript::HideBannerAd()
{
    // No switch check here, so a visible banner can still be hidden after ads are turned off.
    engine::Services::Get<engine::AdService>().HideBanner();
    LogBanner("Banner hidden");
}
