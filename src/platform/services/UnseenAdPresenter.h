#pragma once
#include "platform/services/AdPresenter.h"

namespace engine {

// Plays every card to its end without drawing anything.
class UnseenAdPresenter : public AdPresenter {
public:
    void ShowCard(AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                  std::function<void()> onClicked) override;
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}
};

} // namespace engine
