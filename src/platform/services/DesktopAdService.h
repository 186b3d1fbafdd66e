#pragma once
#include "platform/services/AdService.h"
#include "platform/services/DesktopAdSettings.h"

#include <memory>
#include <set>
#include <string>

namespace engine {

class AdPresenter;

// An ad service of our own for desktops: answers arrive after short delays, as from a
// network; interstitial and rewarded ads are full-screen cards with a countdown that the
// player closes, the banner is a strip, both drawn by the presenter the game installs.
// Game sound is muted and the game loses the focus while a card shows. The settings make it fail on purpose.
class DesktopAdService : public AdService {
public:
    static constexpr double INITIALIZATION_DELAY = 0.4;
    static constexpr double LOAD_DELAY = 0.8;
    static constexpr double ANSWER_DELAY = 0.1;
    static constexpr double INTERSTITIAL_SECONDS = 5.0;
    static constexpr double REWARDED_SECONDS = 10.0;

    explicit DesktopAdService(DesktopAdSettings settings = DesktopAdSettings::ForThisRun());
    ~DesktopAdService() override;

    void Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void Load(const std::string& unitId, AdLoadListener listener) override;
    void Show(const std::string& unitId, AdShowListener listener) override;
    void SetBannerPosition(BannerPosition position) override { _bannerPosition = position; }
    void LoadBanner(const std::string& unitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string& unitId, BannerShowOptions options) override;
    void HideBanner() override;

    // Whether a unit plays as rewarded: its id names a reward, in any case.
    static bool IsRewardedUnit(const std::string& unitId);

private:
    void Later(double delaySeconds, std::function<void()> task);
    void Answer(std::function<void()> task) { Later(ANSWER_DELAY, std::move(task)); }

    DesktopAdSettings _settings;
    std::shared_ptr<const void> _alive = std::make_shared<char>();
    bool _initialized = false;
    bool _initializing = false;
    bool _showing = false;
    std::set<std::string> _loadedUnits;
    std::string _loadedBanner;
    bool _bannerVisible = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    std::function<void()> _onBannerHidden;
};

} // namespace engine
