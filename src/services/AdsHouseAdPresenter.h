#pragma once
#include "platform/scene/Ref.h"
#include "platform/services/AdPresenter.h"

namespace engine {
class GameObject;
}

// Draws the desktop ad service's advertisements with the game's own art: house-ad cards
// and the banner strip, kept across scene loads.
class AdsHouseAdPresenter : public engine::AdPresenter {
public:
    static constexpr const char* CARD_TEMPLATE = "Prefabs/_Mandatory Elements/_Canvas_UI/House Ad Card";
    static constexpr const char* BANNER_TEMPLATE = "Prefabs/_Mandatory Elements/_Canvas_UI/House Ad Banner";

    // Installs it in place of the unseen default; another presenter (a test's) stays.
    static void InstallIfUnseen();

    void ShowCard(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                  std::function<void()> onClicked) override;
    void ShowBanner(engine::BannerPosition position) override;
    void HideBanner() override;

private:
    engine::Ref<engine::GameObject> _banner;
};
