#pragma once
#include "platform/services/NotificationService.h"

#include <functional>
#include <map>
#include <set>

namespace engine {

// Keeps notifications in memory for the run and logs them; a desktop shows none.
class DesktopNotificationService : public NotificationService {
public:
    using ClockFunction = std::function<std::chrono::system_clock::time_point()>;

    explicit DesktopNotificationService(ClockFunction now = std::chrono::system_clock::now);

    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    void CancelAll() override { _entries.clear(); }
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const Notification& notification, const std::string& channelId) override;
    NotificationStatus Status(int id) const override;

    const Notification* Find(int id) const;

private:
    struct Entry {
        Notification notification;
        std::string channelId;
    };
    void RemoveWhere(bool scheduled);

    ClockFunction _now;
    std::set<std::string> _channels;
    std::map<int, Entry> _entries;
    int _nextId = 1;
};

} // namespace engine
