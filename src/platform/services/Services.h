#pragma once
#include <memory>
#include <utility>

namespace engine {

class AdPresenter;
class AdService;
class AnalyticsService;
class LinkOpener;
class NotificationService;
class RemoteConfigService;
class ShareService;

// The desktop implementation of each service, made the first time the game asks for it.
std::unique_ptr<AdService> CreateDefaultService(AdService*);
std::unique_ptr<AdPresenter> CreateDefaultService(AdPresenter*);
std::unique_ptr<AnalyticsService> CreateDefaultService(AnalyticsService*);
std::unique_ptr<LinkOpener> CreateDefaultService(LinkOpener*);
std::unique_ptr<NotificationService> CreateDefaultService(NotificationService*);
std::unique_ptr<RemoteConfigService> CreateDefaultService(RemoteConfigService*);
std::unique_ptr<ShareService> CreateDefaultService(ShareService*);

// Where the game finds the current implementation of each outside service:
// Services::Get<AdService>().Load(...). Tests install fakes with ScopedService.
class Services {
public:
    template <class Interface>
    static Interface& Get()
    {
        std::unique_ptr<Interface>& slot = Slot<Interface>();
        if (!slot) slot = CreateDefaultService(static_cast<Interface*>(nullptr));
        return *slot;
    }

    // Installs `implementation` (null: the desktop one on next use); returns the previous one.
    template <class Interface>
    static std::unique_ptr<Interface> Replace(std::unique_ptr<Interface> implementation)
    {
        std::swap(Slot<Interface>(), implementation);
        return implementation;
    }

private:
    template <class Interface>
    static std::unique_ptr<Interface>& Slot()
    {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};

// Installs an implementation (usually a fake) for its lifetime and restores the previous
// one afterwards: ScopedService<AdService, FakeAdService> ads; ads->CompleteLoad(...).
template <class Interface, class Implementation = Interface>
class ScopedService {
public:
    template <class... Args>
    explicit ScopedService(Args&&... args)
    {
        auto implementation = std::make_unique<Implementation>(std::forward<Args>(args)...);
        _implementation = implementation.get();
        _previous = Services::Replace<Interface>(std::move(implementation));
    }
    ~ScopedService() { Services::Replace<Interface>(std::move(_previous)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    Implementation* operator->() const { return _implementation; }
    Implementation& operator*() const { return *_implementation; }

private:
    Implementation* _implementation;
    std::unique_ptr<Interface> _previous;
};

} // namespace engine
