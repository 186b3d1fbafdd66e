/*
 * Shows house advertisements by instantiating templates from the resources and keeping the copies
 * across scene loads. A card is made anew for each showing and takes over the caller's callbacks,
 * while the banner is made once and then switched on, placed and switched off again. If a template
 * cannot be loaded, a warning is logged and the caller carries on without the ad.
 */
#include "services/AdsHouseAdPresenter.h"

#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/UnseenAdPresenter.h"
#include "platform/ui/UIRect.h"
#include "services/AdsHouseCardScript.h"

namespace {

engine::GameObject* InstantiateKept(const char* resourcePath)
{
    const engine::GameObject* original = engine::Resources::LoadTemplate(resourcePath);
    if (!original || !engine::Runtime::HasCurrent()) {
        engine::Log::Warning(std::string("House advertisement not shown: no template ") + resourcePath);
        return nullptr;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* copy = runtime.Instantiate(*original);
    runtime.DontDestroyOnLoad(copy);
    return copy;
}

} // namespace

void AdsHouseAdPresenter::InstallIfUnseen()
{
    // The pointer form of dynamic_cast gives null for a presenter of another type, which then
    // stays registered.
    if (dynamic_cast<engine::UnseenAdPresenter*>(&engine::Services::Get<engine::AdPresenter>()))
        engine::Services::Replace<engine::AdPresenter>(std::make_unique<AdsHouseAdPresenter>());
}

void AdsHouseAdPresenter::ShowCard(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                                   std::function<void()> onClicked)
{
    engine::GameObject* card = InstantiateKept(CARD_TEMPLATE);
    AdsHouseCardScript* script = card ? card->GetComponent<AdsHouseCardScript>() : nullptr;
    // Here onClosed runs before ShowCard returns, so a caller must be ready for it during the call
    // itself.
    if (!script) {
        // Nothing to watch: the ad counts as skipped.
        onClosed(false);
        return;
    }
    // The callbacks are moved away here, so neither may be used after this line.
    script->Begin(format, seconds, std::move(onClosed), std::move(onClicked));
}

void AdsHouseAdPresenter::ShowBanner(engine::BannerPosition position)
{
    // A failed attempt leaves _banner null, so the next call tries again.
    if (!_banner) _banner = InstantiateKept(BANNER_TEMPLATE);
    engine::GameObject* banner = _banner.Get();
    if (!banner) return;
    banner->SetActive(true);
    // The strip sits at the top or the bottom of the safe area, as the front end placed it.
    const bool top = position == engine::BannerPosition::TopLeft || position == engine::BannerPosition::TopCenter ||
                     position == engine::BannerPosition::TopRight;
    if (engine::Transform* strip = banner->GetTransform().Find("Strip"))
        if (auto* rect = strip->GetGameObject().GetComponent<engine::UIRect>()) {
            const float y = top ? 1.0f : 0.0f;
            // Equal anchors and pivot tie the strip to one edge: 1 for the top, 0 for the bottom.
            // The x values are left alone, so TopLeft and TopRight place it alike.
            rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = y;
        }
}

void AdsHouseAdPresenter::HideBanner()
{
    // The banner is only deactivated, which lets ShowBanner reuse it; before the first showing
    // there is nothing to hide.
    if (_banner) _banner->SetActive(false);
}
