#pragma once
#include "platform/services/AdService.h"

#include <memory>
#include <set>
#include <string>

namespace engine {

// Shows nothing, but answers like a real ad service: loads succeed after a short delay
// and a shown ad completes about a second later, so every path of the game can be played.
class DesktopAdService : public AdService {
public:
    static constexpr double INITIALIZATION_DELAY = 0.2;
    static constexpr double LOAD_DELAY = 0.5;
    static constexpr double SHOW_DURATION = 1.0;

    void Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void Load(const std::string& unitId, AdLoadListener listener) override;
    void Show(const std::string& unitId, AdShowListener listener) override;
    // Nothing is drawn, so the position does not matter.
    void SetBannerPosition(BannerPosition) override {}
    void LoadBanner(const std::string& unitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string& unitId, BannerShowOptions options) override;
    void HideBanner() override;

private:
    void Later(double delaySeconds, std::function<void()> task);

    std::shared_ptr<const void> _alive = std::make_shared<char>();
    bool _initialized = false;
    bool _initializing = false;
    bool _showing = false;
    std::set<std::string> _loadedUnits;
    std::string _loadedBanner;
    bool _bannerVisible = false;
    std::function<void()> _onBannerHidden;
};

} // namespace engine
