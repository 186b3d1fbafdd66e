#pragma once
#include <functional>
#include <string>

namespace engine {

enum class AdShowCompletion { Skipped, Completed, Unknown };
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// `name` is a short upper-case code such as "NOT_READY" or "ALREADY_SHOWING".
struct AdError {
    std::string name;
    std::string message;
};

struct AdInitializationListener {
    std::function<void()> onComplete;
    std::function<void(const AdError&)> onFailed;
};

struct AdLoadListener {
    std::function<void(const std::string& unitId)> onLoaded;
    std::function<void(const std::string& unitId, const AdError&)> onFailed;
};

struct AdShowListener {
    std::function<void(const std::string& unitId)> onStart;
    std::function<void(const std::string& unitId)> onClick;
    std::function<void(const std::string& unitId, AdShowCompletion)> onComplete;
    std::function<void(const std::string& unitId, const AdError&)> onFailed;
};

struct BannerLoadOptions {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onError;
};

struct BannerShowOptions {
    std::function<void()> onClicked;
    std::function<void()> onHidden;
    std::function<void()> onShown;
};

// Interstitial, rewarded and banner advertisements. Every callback arrives on the game
// thread, never from inside the call that asked for it; a missing callback is skipped.
// Callbacks that touch scene objects should hold them by Ref, since a scene may be gone
// by the time an answer comes.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;

    // Interstitial and rewarded units.
    virtual void Load(const std::string& unitId, AdLoadListener listener) = 0;
    virtual void Show(const std::string& unitId, AdShowListener listener) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& unitId, BannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& unitId, BannerShowOptions options) = 0;
    // Hides the banner but keeps it loaded.
    virtual void HideBanner() = 0;
};

} // namespace engine
