/*
 * Stands in for an ad service whose answers are given by hand. Each request is recorded in a
 * public list and its listener is stored; nothing is answered until the caller uses a Complete,
 * Fail, Start, Click or Report method. Loads and shows wait per unit id, while initialisation,
 * banner load and banner show have one slot each. Answering without a stored request throws.
 */
#include "platform/services/FakeAdService.h"

#include "platform/services/Callback.h"

#include <stdexcept>

namespace engine {

namespace {
// Returns a reference into the slot, so callers that clear the slot must copy the listener first.
template <class T>
T& Pending(std::optional<T>& slot, const char* what)
{
    if (!slot) throw std::logic_error(std::string("no pending ") + what);
    return *slot;
}

template <class T>
T& Pending(std::map<std::string, T>& listeners, const std::string& unitId, const char* what)
{
    auto it = listeners.find(unitId);
    if (it == listeners.end()) throw std::logic_error(std::string("no pending ") + what + " for " + unitId);
    return it->second;
}

} // namespace

void FakeAdService::Initialize(const std::string& gameId, bool testMode, AdInitializationListener listener)
{
    initializeCalls.push_back({gameId, testMode});
    _initialization = std::move(listener);
}

void FakeAdService::Load(const std::string& unitId, AdLoadListener listener)
{
    loads.push_back(unitId);
    // A second load of the same unit before an answer replaces the first listener, although loads
    // then lists the unit twice.
    _loadListeners[unitId] = std::move(listener);
}

void FakeAdService::Show(const std::string& unitId, AdShowListener listener)
{
    shows.push_back(unitId);
    _showListeners[unitId] = std::move(listener);
}

void FakeAdService::LoadBanner(const std::string& unitId, BannerLoadOptions options)
{
    bannerLoads.push_back(unitId);
    _bannerLoad = std::move(options);
}

void FakeAdService::ShowBanner(const std::string& unitId, BannerShowOptions options)
{
    bannerShows.push_back(unitId);
    _bannerShow = std::move(options);
}

void FakeAdService::CompleteInitialization()
{
    AdInitializationListener listener = Pending(_initialization, "initialisation");
    _initialization.reset();
    // Set before the callback runs, so the callback already sees the service as initialised.
    // FailInitialization leaves it unchanged.
    initialized = true;
    InvokeIfSet(listener.onComplete);
}

void FakeAdService::FailInitialization(const AdError& error)
{
    AdInitializationListener listener = Pending(_initialization, "initialisation");
    _initialization.reset();
    InvokeIfSet(listener.onFailed, error);
}

// Answers copy the listener first: the callback may well issue the next request.
void FakeAdService::CompleteLoad(const std::string& unitId)
{
    AdLoadListener listener = Pending(_loadListeners, unitId, "load");
    // Removed before the callback, not after: a callback that loads the same unit again stores a
    // new listener, which a later erase would delete.
    _loadListeners.erase(unitId);
    InvokeIfSet(listener.onLoaded, unitId);
}

void FakeAdService::FailLoad(const std::string& unitId, const AdError& error)
{
    AdLoadListener listener = Pending(_loadListeners, unitId, "load");
    _loadListeners.erase(unitId);
    InvokeIfSet(listener.onFailed, unitId, error);
}

void FakeAdService::StartShow(const std::string& unitId)
{
    // The listener stays stored, so a show can be started, clicked and then completed.
    // CompleteShow or FailShow ends it, and another answer for that unit then throws.
    InvokeIfSet(Pending(_showListeners, unitId, "show").onStart, unitId);
}

void FakeAdService::ClickShow(const std::string& unitId)
{
    InvokeIfSet(Pending(_showListeners, unitId, "show").onClick, unitId);
}

void FakeAdService::CompleteShow(const std::string& unitId, AdShowCompletion completion)
{
    AdShowListener listener = Pending(_showListeners, unitId, "show");
    _showListeners.erase(unitId);
    InvokeIfSet(listener.onComplete, unitId, completion);
}

void FakeAdService::FailShow(const std::string& unitId, const AdError& error)
{
    AdShowListener listener = Pending(_showListeners, unitId, "show");
    _showListeners.erase(unitId);
    InvokeIfSet(listener.onFailed, unitId, error);
}

void FakeAdService::CompleteBannerLoad()
{
    BannerLoadOptions options = Pending(_bannerLoad, "banner load");
    // The slot is freed first, so the callback can request the next banner.
    _bannerLoad.reset();
    InvokeIfSet(options.onLoaded);
}

void FakeAdService::FailBannerLoad(const std::string& message)
{
    BannerLoadOptions options = Pending(_bannerLoad, "banner load");
    _bannerLoad.reset();
    InvokeIfSet(options.onError, message);
}

// Banner show options are not cleared by these reports, so clicks, shown and hidden can be
// repeated in any order until the next ShowBanner replaces them.
void FakeAdService::ClickBanner() { InvokeIfSet(Pending(_bannerShow, "banner show").onClicked); }
void FakeAdService::ReportBannerShown() { InvokeIfSet(Pending(_bannerShow, "banner show").onShown); }
void FakeAdService::ReportBannerHidden() { InvokeIfSet(Pending(_bannerShow, "banner show").onHidden); }

} // namespace engine
