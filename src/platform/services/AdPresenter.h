#pragma once
#include <functional>
#include <string>

#include "platform/services/AdService.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// Where the desktop ad service puts its advertisements on the screen. The game supplies
// the pictures; without one (tests, tools) an ad plays unseen for its full length.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows a full-screen card of `seconds`; `onClosed(watchedToEnd)` must come exactly once,
    // `onClicked` each time the player presses the card's call to action.
    virtual void ShowCard(AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                          std::function<void()> onClicked) = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
};

} // namespace engine
