/*
 * Checks how the desktop notification service tracks a notification from sending through its due
 * time to cancelling. The fixture gives the service a clock that reads the member now, so a test
 * passes hours by adding to it, without waiting. Its data goes to a temporary folder, which has to
 * be set as the data path before the service is constructed; the order of the members takes care
 * of that.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopNotificationService.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono;

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The path is shared by the whole process. This body runs before the members go, so the path
    // is cleared while the folder still exists.
    ~DesktopNotificationServiceTest() override { Application::SetPersistentDataPath({}); }

    // Counts from now at the moment of the call: two calls with the same hours give the same due
    // time only if now was not moved in between.
    Notification DueIn(hours h) { return {"Tank Raid", "come back", "icon_small", "icon_large", now + h}; }

    // Declared first, so it is destroyed last, after the service that keeps its file there.
    TempFolder folder;
    // Set before the service is made: it finds its file in the data folder when it is constructed.
    bool dataFolderSet = (Application::SetPersistentDataPath(folder.Path()), true);
    // A fixed start, 20000 days after the clock's epoch, keeps the results independent of the real
    // time.
    system_clock::time_point now = system_clock::time_point{} + hours(24 * 20000);
    DesktopNotificationService notifications{[this] { return now; }};
};

TEST_F(DesktopNotificationServiceTest, StatusFollowsTheDueTime)
{
    notifications.RegisterChannel({.id = "channel_01", .name = "Notification Channel"});
    const int id = notifications.Send(DueIn(hours(24)), "channel_01");
    EXPECT_EQ(notifications.Status(id), NotificationStatus::Scheduled);
    ASSERT_NE(notifications.Find(id), nullptr);
    EXPECT_EQ(notifications.Find(id)->fireTime, now + hours(24));
    // One hour past the due time: the status changes through the clock alone, with no call to the
    // service in between.
    now += hours(25);
    EXPECT_EQ(notifications.Status(id), NotificationStatus::Delivered);
    EXPECT_EQ(notifications.Status(id + 100), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationServiceTest, CancellingScheduledKeepsDisplayedAndTheOtherWayRound)
{
    notifications.RegisterChannel({.id = "channel_01"});
    const int past = notifications.Send(DueIn(hours(1)), "channel_01");
    const int future = notifications.Send(DueIn(hours(48)), "channel_01");
    // The first is now an hour overdue and the second still 46 hours ahead, so each cancel call
    // has exactly one to remove and one to leave.
    now += hours(2);
    notifications.CancelAllScheduled();
    EXPECT_EQ(notifications.Status(past), NotificationStatus::Delivered);
    EXPECT_EQ(notifications.Status(future), NotificationStatus::Unknown);
    notifications.CancelAllDisplayed();
    EXPECT_EQ(notifications.Status(past), NotificationStatus::Unknown);

    const int again = notifications.Send(DueIn(hours(3)), "channel_01");
    notifications.CancelAll();
    EXPECT_EQ(notifications.Status(again), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationServiceTest, UnregisteredChannelSchedulesNothing)
{
    LogCapture log;
    // Send returns an id even when it refuses; only the status and the warning tell that nothing
    // was scheduled.
    const int id = notifications.Send(DueIn(hours(1)), "channel_02");
    EXPECT_EQ(notifications.Status(id), NotificationStatus::Unknown);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notification not scheduled: channel channel_02 is not registered"));
}

// The reminders' start-up sends its three reminders, cancels all and sends them again: the
// second round takes the first one's places rather than adding three more.
TEST_F(DesktopNotificationServiceTest, TheSameReminderSentAgainAfterCancellingAllTakesItsOldPlace)
{
    LogCapture log;
    notifications.RegisterChannel({.id = "channel_01"});
    const int first = notifications.Send(DueIn(hours(24)), "channel_01");
    const int second = notifications.Send(DueIn(hours(72)), "channel_01");
    notifications.CancelAll();
    // The clock has not moved, so the due time is identical to the cancelled one and the old id
    // comes back.
    EXPECT_EQ(notifications.Send(DueIn(hours(24)), "channel_01"), first);
    EXPECT_EQ(notifications.Send(DueIn(hours(72)), "channel_01"), second);
    EXPECT_EQ(notifications.Status(first), NotificationStatus::Scheduled);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Notification " + std::to_string(first) + " on channel_01 rescheduled"));

    const int other = notifications.Send(DueIn(hours(25)), "channel_01");
    EXPECT_NE(other, first) << "another due time is another reminder";
    // The first 24 hour reminder is scheduled again by now, so its id is taken and this one needs
    // its own.
    const int twice = notifications.Send(DueIn(hours(24)), "channel_01");
    EXPECT_NE(twice, first) << "without a cancel in between, a second send is a second reminder";
    EXPECT_EQ(notifications.Status(first), NotificationStatus::Scheduled);
}
