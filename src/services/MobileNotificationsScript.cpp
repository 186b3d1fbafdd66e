/*
 * Copies the reminder settings out of the scene's ApplicationBuildSettingsScript in Awake, then
 * uses those copies in Start to queue three local notifications. Awake has to run first, because
 * Start reads only the copied fields. On Android the control path clears earlier notifications,
 * registers the channel, sends the reminders and reads their status back. One `now` is taken for
 * the whole run and handed down, so the three due times share the same origin.
 */
#include "services/MobileNotificationsScript.h"

#include "core/ApplicationBuildSettingsScript.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/services/NotificationService.h"
#include "platform/services/Services.h"
#include "platform/time/WallClock.h"

ENGINE_REGISTER_COMPONENT(MobileNotificationsScript);

using engine::Log;
using engine::NotificationService;
using engine::Services;

void MobileNotificationsScript::Awake()
{
    applicationBuildSettingsScriptRef = GetRuntime().FindObjectOfType<ApplicationBuildSettingsScript>();
    const ApplicationBuildSettingsScript* settings = applicationBuildSettingsScriptRef.Get();
    // Without settings the fields keep their defaults; isNotificationEnabled defaults to false, so
    // Start returns at once.
    if (!settings) {
        Log::Error("MobileNotificationsScript: no ApplicationBuildSettingsScript in the scene");
        return;
    }
    isNotificationEnabled = settings->isNotificationEnabled;
    notificationCenterType = settings->notificationCenterType;
    notificaion_Title = settings->notificaion_Title;
    daysToFirst = settings->daysToFirst;
    notificaion_Text_1 = settings->notificaion_Text_1;
    daysToSecond = settings->daysToSecond;
    notificaion_Text_2 = settings->notificaion_Text_2;
    daysToThird = settings->daysToThird;
    notificaion_Text_3 = settings->notificaion_Text_3;
}

void MobileNotificationsScript::Start()
{
    // With notifications off, neither the cancel calls nor the sends are reached.
    if (!isNotificationEnabled) return;
    Log::Message("Powiadomienia pierwsze po " + std::to_string(daysToFirst) + " dniach od ostatniego wlaczenia gry");
    Log::Message("Powiadomienia drugie po " + std::to_string(daysToSecond) + " dniach od ostatniego wlaczenia gry");
    Log::Message("Powiadomienia trzecie po " + std::to_string(daysToThird) + " dniach od ostatniego wlaczenia gry");
    switch (notificationCenterType) {
    case platformUsedEnum::ANDROID:
        ScheduleAndroidNotifications();
        break;
    case platformUsedEnum::iOS:
        Log::Error("Implementuj Mobile Notifications dla iOS !");
        break;
    }
}

engine::NotificationChannel MobileNotificationsScript::ReminderChannel()
{
    engine::NotificationChannel channel;
    // Must be the same id that SendReminder passes to Send, since that is how a notification finds
    // its channel.
    channel.id = CHANNEL_ID;
    channel.name = "Notification Channel";
    channel.description = "Reminder notifications";
    channel.importance = 3;
    channel.lockScreenVisibility = 0;
    return channel;
}

void MobileNotificationsScript::ScheduleAndroidNotifications()
{
    NotificationService& notifications = Services::Get<NotificationService>();
    notifications.CancelAllDisplayed();
    notifications.CancelAllScheduled();
    // Registration comes before sending: Android 8 and later do not show a notification whose
    // channel is unknown.
    notifications.RegisterChannel(ReminderChannel());
    const auto now = engine::WallClock::Now();
    // A true result leads to CancelAll and one more send of the same set. Both passes use the same
    // `now`, so the due times do not move, and the second result is ignored, so there is no
    // further round.
    if (SendReminders(now)) {
        notifications.CancelAll();
        SendReminders(now);
    }
}

bool MobileNotificationsScript::SendReminders(std::chrono::system_clock::time_point now)
{
    const int first = SendReminder(notificaion_Text_1, daysToFirst, now);
    const int second = SendReminder(notificaion_Text_2, daysToSecond, now);
    const int third = SendReminder(notificaion_Text_3, daysToThird, now);
    const NotificationService& notifications = Services::Get<NotificationService>();
    // One id in the Scheduled state is enough. The statuses are read after all three sends, so an
    // early match never cuts the sending short.
    for (int id : {first, second, third})
        if (notifications.Status(id) == engine::NotificationStatus::Scheduled) return true;
    return false;
}

int MobileNotificationsScript::SendReminder(const std::string& text, int days, std::chrono::system_clock::time_point now)
{
    engine::Notification reminder;
    reminder.title = notificaion_Title;
    reminder.text = text;
    reminder.smallIcon = "icon_small";
    reminder.largeIcon = "icon_large";
    // Days count from the shared `now`, not from the previous reminder: settings of 1, 3 and 7
    // mean 1, 3 and 7 days after the start, not 1, 4 and 11.
    reminder.fireTime = engine::WallClock::AddLocalDays(now, days);
    return Services::Get<NotificationService>().Send(reminder, CHANNEL_ID);
}
