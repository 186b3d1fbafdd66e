/*
 * Plays the part of an ad network by posting delayed tasks to a queue instead of asking a server.
 * A full-screen ad goes through Initialize, Load and Show in that order, and Show uses up the
 * load, so each showing needs a new one. While a card is open, the showing flag, the mute and the
 * lost focus belong together: they are set in Show and undone when the card closes or the service
 * is destroyed. The banner has its own state and can be shown and hidden repeatedly after one
 * load.
 */
#include "platform/services/DesktopAdService.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/Callback.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {
const AdError NOT_INITIALIZED{"NOT_INITIALIZED", "the ad service is not initialised"};
const AdError OFFLINE{"NETWORK_ERROR", "the ad service cannot be reached"};
const AdError NO_FILL{"NO_FILL", "no advertisement to show (loads set to fail)"};
} // namespace

DesktopAdService::DesktopAdService(DesktopAdSettings settings) : _settings(std::move(settings)) {}

// A card left open has no one to close it any more: the game gets its sound and focus back.
DesktopAdService::~DesktopAdService()
{
    // Without an open card this service has muted nothing, and a mute set elsewhere must stay.
    if (!_showing) return;
    AudioDevice::SetMuted(false);
    Application::SetFocusTakenByOverlay(false);
}

// Any id containing "reward" counts, so "Level_Reward_2" is rewarded and "Main_Break" is not. The
// lambda takes unsigned char because tolower is undefined for negative values.
bool DesktopAdService::IsRewardedUnit(const std::string& unitId)
{
    std::string lower = unitId;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("reward") != std::string::npos;
}

// Tasks may hold a bare `this`, so the _alive handle goes to the queue along with each of them.
void DesktopAdService::Later(double delaySeconds, std::function<void()> task)
{
    MainThreadQueue::PostAfter(delaySeconds, _alive, std::move(task));
}

void DesktopAdService::Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener)
{
    // A repeated call is ignored along with its listener, whether the first is still pending or
    // has succeeded.
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(INITIALIZATION_DELAY, [this, gameId, testMode, listener = std::move(listener)] {
        // Cleared before the offline check, so that a failed attempt can be made again.
        _initializing = false;
        if (_settings.offline) {
            InvokeIfSet(listener.onFailed, OFFLINE);
            return;
        }
        _initialized = true;
        Log::Message("Desktop ads initialised for game id " + gameId + (testMode ? " (test mode)" : ""));
        InvokeIfSet(listener.onComplete);
    });
}

void DesktopAdService::Load(const std::string& unitId, AdLoadListener listener)
{
    if (!_initialized || _settings.failLoads) {
        // The reason is fixed at the time of the call; initialisation finishing during the delay
        // does not change the answer.
        const AdError error = _initialized ? NO_FILL : NOT_INITIALIZED;
        Later(LOAD_DELAY, [unitId, error, listener = std::move(listener)] { InvokeIfSet(listener.onFailed, unitId, error); });
        return;
    }
    Later(LOAD_DELAY, [this, unitId, listener = std::move(listener)] {
        // The unit counts as loaded only once the delay is over, so a Show before that gets
        // NOT_READY. Loading it twice still gives one showing.
        _loadedUnits.insert(unitId);
        InvokeIfSet(listener.onLoaded, unitId);
    });
}

void DesktopAdService::Show(const std::string& unitId, AdShowListener listener)
{
    std::optional<AdError> error;
    // The first reason that applies wins, and the failShows text itself becomes the error's name.
    // A refused show changes no state, so a loaded unit stays loaded.
    if (!_initialized) error = NOT_INITIALIZED;
    else if (_showing) error = AdError{"ALREADY_SHOWING", "another ad is being shown"};
    else if (!_settings.failShows.empty()) error = AdError{_settings.failShows, "shows set to fail"};
    else if (!_loadedUnits.contains(unitId)) error = AdError{"NOT_READY", "the ad unit has not been loaded"};
    if (error) {
        Answer([unitId, error = *error, listener = std::move(listener)] { InvokeIfSet(listener.onFailed, unitId, error); });
        return;
    }
    // All state is set before ShowCard, so that even a presenter that closes the card at once
    // finds it in place to undo.
    _showing = true;
    _loadedUnits.erase(unitId);
    AudioDevice::SetMuted(true);
    // As on a phone, the full-screen ad takes the focus from the game, which pauses the way
    // it does for any other program; the card itself runs on real time.
    Application::SetFocusTakenByOverlay(true);
    const bool rewarded = IsRewardedUnit(unitId);
    Answer([unitId, onStart = listener.onStart] { InvokeIfSet(onStart, unitId); });
    // The presenter may keep these callbacks longer than the service lives. A weak pointer lets
    // them notice that; a shared one would keep the handle alive and the test would never fire.
    std::weak_ptr<const void> alive = _alive;
    auto clicked = [this, alive, unitId, onClick = listener.onClick] {
        if (!alive.expired()) Answer([unitId, onClick] { InvokeIfSet(onClick, unitId); });
    };
    Services::Get<AdPresenter>().ShowCard(
        rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, rewarded ? REWARDED_SECONDS : INTERSTITIAL_SECONDS,
        [this, alive, unitId, onComplete = std::move(listener.onComplete)](bool watchedToEnd) {
            // The destructor has already given back sound and focus, and the members are gone.
            if (alive.expired()) return;
            // Cleared before the answer is posted, so the game can show another loaded unit from
            // within onComplete.
            _showing = false;
            AudioDevice::SetMuted(false);
            Application::SetFocusTakenByOverlay(false);
            const AdShowCompletion completion = watchedToEnd ? AdShowCompletion::Completed : AdShowCompletion::Skipped;
            Answer([unitId, completion, onComplete] { InvokeIfSet(onComplete, unitId, completion); });
        },
        std::move(clicked));
}

void DesktopAdService::LoadBanner(const std::string& unitId, BannerLoadOptions options)
{
    if (!_initialized || _settings.failLoads) {
        // The banner's error callback takes only a text, so the error code is dropped.
        const std::string message = (_initialized ? NO_FILL : NOT_INITIALIZED).message;
        Later(LOAD_DELAY, [message, options = std::move(options)] { InvokeIfSet(options.onError, message); });
        return;
    }
    Later(LOAD_DELAY, [this, unitId, options = std::move(options)] {
        // One banner is held at a time: loading another replaces it, and ShowBanner then refuses
        // the earlier id.
        _loadedBanner = unitId;
        InvokeIfSet(options.onLoaded);
    });
}

void DesktopAdService::ShowBanner(const std::string& unitId, BannerShowOptions options)
{
    // The show options have no callback for failure, so the log is the only place this appears.
    if (!_initialized || _loadedBanner != unitId) {
        Log::Warning("Desktop ads: banner " + unitId + " is not loaded");
        return;
    }
    _bannerVisible = true;
    // Kept until HideBanner; showing again before that replaces it, and the earlier callback is
    // not called.
    _onBannerHidden = std::move(options.onHidden);
    // The position is passed on only here, so a later SetBannerPosition takes effect with the next
    // ShowBanner.
    Services::Get<AdPresenter>().ShowBanner(_bannerPosition);
    Answer([onShown = std::move(options.onShown)] { InvokeIfSet(onShown); });
}

void DesktopAdService::HideBanner()
{
    // Hiding twice reports onHidden once. The loaded id is left alone, so the banner can come back
    // without a new load.
    if (!_bannerVisible) return;
    _bannerVisible = false;
    Services::Get<AdPresenter>().HideBanner();
    Answer([onHidden = std::move(_onBannerHidden)] { InvokeIfSet(onHidden); });
}

} // namespace engine
