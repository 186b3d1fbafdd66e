#include "platform/services/DesktopAdService.h"

#include "platform/app/Log.h"
#include "platform/services/Callback.h"
#include "platform/services/MainThreadQueue.h"

#include <optional>

namespace engine {

namespace {
const AdError NOT_INITIALIZED{"NOT_INITIALIZED", "the ad service is not initialised"};
} // namespace

void DesktopAdService::Later(double delaySeconds, std::function<void()> task)
{
    MainThreadQueue::PostAfter(delaySeconds, _alive, std::move(task));
}

void DesktopAdService::Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener)
{
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(INITIALIZATION_DELAY, [this, gameId, testMode, listener = std::move(listener)] {
        _initializing = false;
        _initialized = true;
        Log::Message("Desktop ads initialised for game id " + gameId + (testMode ? " (test mode)" : ""));
        InvokeIfSet(listener.onComplete);
    });
}

void DesktopAdService::Load(const std::string& unitId, AdLoadListener listener)
{
    if (!_initialized) {
        Later(0.0, [unitId, listener = std::move(listener)] { InvokeIfSet(listener.onFailed, unitId, NOT_INITIALIZED); });
        return;
    }
    Later(LOAD_DELAY, [this, unitId, listener = std::move(listener)] {
        _loadedUnits.insert(unitId);
        InvokeIfSet(listener.onLoaded, unitId);
    });
}

void DesktopAdService::Show(const std::string& unitId, AdShowListener listener)
{
    std::optional<AdError> error;
    if (!_initialized) error = NOT_INITIALIZED;
    else if (_showing) error = AdError{"ALREADY_SHOWING", "another ad is being shown"};
    else if (!_loadedUnits.contains(unitId)) error = AdError{"NOT_READY", "the ad unit has not been loaded"};
    if (error) {
        Later(0.0, [unitId, error = *error, listener = std::move(listener)] { InvokeIfSet(listener.onFailed, unitId, error); });
        return;
    }
    _showing = true;
    _loadedUnits.erase(unitId);
    Log::Message("Desktop ads: showing " + unitId);
    Later(0.0, [unitId, onStart = listener.onStart] { InvokeIfSet(onStart, unitId); });
    Later(SHOW_DURATION, [this, unitId, onComplete = std::move(listener.onComplete)] {
        _showing = false;
        InvokeIfSet(onComplete, unitId, AdShowCompletion::Completed);
    });
}

void DesktopAdService::LoadBanner(const std::string& unitId, BannerLoadOptions options)
{
    if (!_initialized) {
        Later(0.0, [options = std::move(options)] { InvokeIfSet(options.onError, NOT_INITIALIZED.message); });
        return;
    }
    Later(LOAD_DELAY, [this, unitId, options = std::move(options)] {
        _loadedBanner = unitId;
        InvokeIfSet(options.onLoaded);
    });
}

void DesktopAdService::ShowBanner(const std::string& unitId, BannerShowOptions options)
{
    if (!_initialized || _loadedBanner != unitId) {
        Log::Warning("Desktop ads: banner " + unitId + " is not loaded");
        return;
    }
    _bannerVisible = true;
    _onBannerHidden = std::move(options.onHidden);
    Later(0.0, [onShown = std::move(options.onShown)] { InvokeIfSet(onShown); });
}

void DesktopAdService::HideBanner()
{
    if (!_bannerVisible) return;
    _bannerVisible = false;
    Later(0.0, [onHidden = std::move(_onBannerHidden)] { InvokeIfSet(onHidden); });
}

} // namespace engine
