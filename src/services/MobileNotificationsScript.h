#pragma once
#include <chrono>
#include <string>

#include "core/platformUsedEnum.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
struct NotificationChannel;
}
class ApplicationBuildSettingsScript;

// Replaces the three reminders that call the player back at every scene start: each is
// due a configured number of days after the start, so playing again pushes them out.
class MobileNotificationsScript : public engine::Component {
public:
    static constexpr const char* CHANNEL_ID = "channel_01";

    engine::Ref<ApplicationBuildSettingsScript> applicationBuildSettingsScriptRef;
    bool isNotificationEnabled = false;
    platformUsedEnum notificationCenterType = platformUsedEnum::ANDROID;
    std::string notificaion_Title;
    int daysToFirst = 0;
    std::string notificaion_Text_1;
    int daysToSecond = 0;
    std::string notificaion_Text_2;
    int daysToThird = 0;
    std::string notificaion_Text_3;

    void Awake() override;
    void Start() override;

    static engine::NotificationChannel ReminderChannel();

private:
    void ScheduleAndroidNotifications();
    // Sends the three reminders, due from `now`; true when any reports itself scheduled.
    bool SendReminders(std::chrono::system_clock::time_point now);
    int SendReminder(const std::string& text, int days, std::chrono::system_clock::time_point now);
};
