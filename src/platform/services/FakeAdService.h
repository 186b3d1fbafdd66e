#pragma once
#include "platform/services/AdService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Records what the game asks of the ad service; the test answers each request by hand,
// and the answer is delivered at once.
class FakeAdService : public AdService {
public:
    void Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener) override;
    bool IsInitialized() const override { return initialized; }
    bool IsSupported() const override { return supported; }
    void Load(const std::string& unitId, AdLoadListener listener) override;
    void Show(const std::string& unitId, AdShowListener listener) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition = position; }
    void LoadBanner(const std::string& unitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string& unitId, BannerShowOptions options) override;
    void HideBanner() override { ++bannerHides; }

    // Answers to the latest request of each kind; throw std::logic_error if none is pending.
    void CompleteInitialization();
    void FailInitialization(const AdError& error);
    void CompleteLoad(const std::string& unitId);
    void FailLoad(const std::string& unitId, const AdError& error);
    void StartShow(const std::string& unitId);
    void ClickShow(const std::string& unitId);
    void CompleteShow(const std::string& unitId, AdShowCompletion completion);
    void FailShow(const std::string& unitId, const AdError& error);
    void CompleteBannerLoad();
    void FailBannerLoad(const std::string& message);
    void ClickBanner();
    void ReportBannerShown();
    void ReportBannerHidden();

    // Scripted state.
    bool supported = true;
    bool initialized = false;

    // What was asked, in order.
    struct InitializeCall {
        std::string gameId;
        bool testMode;
    };
    std::vector<InitializeCall> initializeCalls;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::vector<std::string> bannerLoads;
    std::vector<std::string> bannerShows;
    int bannerHides = 0;
    std::optional<BannerPosition> bannerPosition;

private:
    std::optional<AdInitializationListener> _initialization;
    std::map<std::string, AdLoadListener> _loadListeners;
    std::map<std::string, AdShowListener> _showListeners;
    std::optional<BannerLoadOptions> _bannerLoad;
    std::optional<BannerShowOptions> _bannerShow;
};

} // namespace engine
