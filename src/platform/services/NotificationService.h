/*
 * Declares the interface through which local notifications are sent, queried and cancelled, with
 * the plain data it takes. Send refers to a channel by its id string rather than by the channel
 * object, and the number it returns is what Status accepts later.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    std::string group;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // A point on the wall clock rather than a delay, so it keeps its meaning when stored and read
    // by a later run.
    std::chrono::system_clock::time_point fireTime;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

// Local notifications, due at a time and sent on a registered channel.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's identifier.
    virtual int Send(const Notification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus Status(int id) const = 0;
};

} // namespace engine
