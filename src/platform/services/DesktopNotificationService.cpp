#include "platform/services/DesktopNotificationService.h"

#include "platform/app/Log.h"

#include <ctime>

namespace engine {

namespace {
std::string LocalTimeText(std::chrono::system_clock::time_point time)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
} // namespace

DesktopNotificationService::DesktopNotificationService(ClockFunction now) : _now(std::move(now)) {}

void DesktopNotificationService::RemoveWhere(bool scheduled)
{
    const auto now = _now();
    std::erase_if(_entries, [&](const auto& e) { return (e.second.notification.fireTime > now) == scheduled; });
}

void DesktopNotificationService::CancelAllDisplayed() { RemoveWhere(false); }
void DesktopNotificationService::CancelAllScheduled() { RemoveWhere(true); }

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel)
{
    _channels.insert(channel.id);
}

int DesktopNotificationService::Send(const Notification& notification, const std::string& channelId)
{
    const int id = _nextId++;
    if (!_channels.contains(channelId)) {
        Log::Warning("Notification not scheduled: channel " + channelId + " is not registered");
        return id;
    }
    _entries[id] = {notification, channelId};
    Log::Message("Notification " + std::to_string(id) + " on " + channelId + " due " +
        LocalTimeText(notification.fireTime) + ": " + notification.title + " - " + notification.text);
    return id;
}

NotificationStatus DesktopNotificationService::Status(int id) const
{
    auto it = _entries.find(id);
    if (it == _entries.end()) return NotificationStatus::Unknown;
    return it->second.notification.fireTime > _now() ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
}

const Notification* DesktopNotificationService::Find(int id) const
{
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second.notification;
}

} // namespace engine
