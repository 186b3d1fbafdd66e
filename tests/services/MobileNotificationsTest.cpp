/*
 * Checks that a scene start with the notifications component sends its three reminders to the
 * installed NotificationService, and that the desktop service keeps them in a file between runs.
 * The first fixture fixes the time zone and wall clock and builds a scene; the second adds a real
 * desktop service and a script that catches what is shown. StartScene stands for a scene load and
 * StartGame for a new run, so a desktop test calls StartGame first, to have the service in place
 * when the component schedules. Zone, clock override, PATH and main thread queue belong to the
 * whole process, which is why the fixtures set and undo them around each test.
 */
#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "BuildSettingsForTests.h"
#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/FakeNotificationService.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/time/WallClock.h"
#include "services/MobileNotificationsScript.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

using engine::LogLevel;
using engine::NotificationService;
using engine::WallClock;
using std::chrono::hours;
using TimePoint = std::chrono::system_clock::time_point;

// A local time in a zone with daylight saving, so that a week can cross the change.
TimePoint Local(int year, int month, int day, int hour)
{
    // tm counts years from 1900 and months from 0, so 23 March 2026 goes in as 126 and 2. A
    // tm_isdst of -1 lets mktime decide from the date whether summer time applies; a fixed 0 would
    // put the dates after the change an hour off.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class MobileNotificationsTest : public SceneFixture {
protected:
    MobileNotificationsTest()
    {
        const char* zone = std::getenv("TZ");
        // Copied at once, because the setenv below may invalidate the pointer from getenv. An
        // absent variable stays nullopt, so that the destructor can unset it instead of leaving it
        // empty.
        _oldZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Warsaw", 1);
        tzset();
        // Must come after tzset, since mktime reads the zone in force: 18:00 is 17:00 UTC here,
        // and 16:00 UTC a week later.
        monday = Local(2026, 3, 23, 18);
        engine::MainThreadQueue::Clear();
    }
    ~MobileNotificationsTest() override
    {
        // The scene goes while the test's clock and zone still hold; the base destructor would end
        // it only after they were put back.
        runtime.reset();
        WallClock::SetOverride(std::nullopt);
        if (_oldZone) setenv("TZ", _oldZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        engine::MainThreadQueue::Clear();
    }
    // A scene start at `now`: the component copies the settings and schedules before the first frame.
    void StartScene(TimePoint now, platformUsedEnum center = platformUsedEnum::ANDROID, bool enabled = true)
    {
        WallClock::SetOverride(now);
        // Only the runtime is replaced. Installed services live on, so a second call in one test
        // acts as a reload within the same run.
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        ApplicationBuildSettingsScript* settings = AddBuildSettingsForTests(*runtime);
        settings->isNotificationEnabled = enabled;
        settings->notificationCenterType = center;
        settings->notificaion_Title = "Tank Raid";
        // The distances 1, 3 and 7 all differ, so a due time tells which reminder it belongs to,
        // and only the third crosses the change of clocks.
        settings->daysToFirst = 1;
        settings->notificaion_Text_1 = "one";
        settings->daysToSecond = 3;
        settings->notificaion_Text_2 = "two";
        settings->daysToThird = 7;
        settings->notificaion_Text_3 = "three";
        runtime->CreateGameObject("Mobile Notifications")->AddComponent<MobileNotificationsScript>();
        Frames(1);
    }

    // Monday, 18:00; the clocks go forward on the Sunday after.
    TimePoint monday;
    engine::LogCapture log;

private:
    std::optional<std::string> _oldZone;
};

TEST_F(MobileNotificationsTest, EveryStartReplacesTheThreeReminders)
{
    engine::ScopedService<NotificationService, engine::FakeNotificationService> fake;
    // With Scheduled as the fake's reply, one start is expected to send three reminders, cancel
    // everything and send the same three again. The whole list is compared, so order and number of
    // calls count, and the channel has to be registered before the first Send.
    fake->statusReply = engine::NotificationStatus::Scheduled;
    StartScene(monday);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"CancelAllDisplayed", "CancelAllScheduled", "RegisterChannel channel_01",
                               "Send channel_01", "Send channel_01", "Send channel_01", "CancelAll", "Send channel_01",
                               "Send channel_01", "Send channel_01"}));
    const engine::NotificationChannel& channel = fake->channels.at(0);
    EXPECT_EQ(channel.name, "Notification Channel");
    EXPECT_EQ(channel.description, "Reminder notifications");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    EXPECT_FALSE(channel.canBypassDoNotDisturb || channel.canShowBadge || channel.enableLights || channel.enableVibration);

    // Expected times are built from calendar dates, not by adding multiples of 24 hours, which
    // would make the third one 19:00.
    const TimePoint due[] = {Local(2026, 3, 24, 18), Local(2026, 3, 26, 18), Local(2026, 3, 30, 18)};
    const char* texts[] = {"one", "two", "three"};
    ASSERT_EQ(fake->sent.size(), 6u);
    // Both rounds must be alike, hence the remainder: i = 4 is the second send of the second round
    // and is held against "two" and 26 March.
    for (size_t i = 0; i < 6; ++i) {
        const engine::Notification& n = fake->sent[i].notification;
        EXPECT_EQ(n.title, "Tank Raid");
        EXPECT_EQ(n.text, texts[i % 3]);
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_large");
        EXPECT_EQ(n.fireTime, due[i % 3]) << i;
    }
    // Across the change of clocks a week is 167 hours, so the reminder keeps its local hour.
    EXPECT_EQ(due[2] - monday, hours(167));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Powiadomienia pierwsze po 1 dniach od ostatniego wlaczenia gry"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Powiadomienia trzecie po 7 dniach od ostatniego wlaczenia gry"));
}

TEST_F(MobileNotificationsTest, IosOnlyComplainsAndSwitchedOffTouchesNothing)
{
    engine::ScopedService<NotificationService, engine::FakeNotificationService> fake;
    StartScene(monday, platformUsedEnum::iOS);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Implementuj Mobile Notifications dla iOS !"));
    EXPECT_TRUE(fake->calls.empty());
    // Drops the iOS error, so that the empty log expected below speaks for the switched-off start
    // alone.
    log.Clear();
    StartScene(monday, platformUsedEnum::ANDROID, false);
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(log.Lines().empty());
}

class DesktopRemindersTest : public MobileNotificationsTest {
protected:
    DesktopRemindersTest()
    {
        // A stand-in notify-send on the PATH writes down what it was given.
        const auto script = bin.Write("notify-send", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$NOTIFY_OUT.tmp\"\n"
                                                     "mv \"$NOTIFY_OUT.tmp\" \"$NOTIFY_OUT\"\n");
        // The script has to be executable to be found on the PATH. It writes to a temporary name
        // and renames it, so shown.txt appears only when complete and Shown cannot read half of
        // it.
        chmod(script.c_str(), 0755);
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder goes in front so that this notify-send is found before an installed one; the
        // old path stays behind it because the script needs mv.
        setenv("PATH", (bin.Path().string() + ":" + _oldPath).c_str(), 1);
        setenv("NOTIFY_OUT", (bin.Path() / "shown.txt").c_str(), 1);
    }
    ~DesktopRemindersTest() override
    {
        // Scene first, then service: members are destroyed before the base destructor runs, so
        // without this line the scene would outlive the service it used.
        runtime.reset();
        service.reset();
        setenv("PATH", _oldPath.c_str(), 1);
    }
    // A run of the game begins: the service reads its file.
    void StartGame(TimePoint now)
    {
        // The clock is set before the service is built, because overdue reminders are shown while
        // it starts. No scene is started here, so what Due finds right afterwards came from the
        // file.
        WallClock::SetOverride(now);
        service.reset();
        service.emplace();
    }
    std::vector<TimePoint> Due()
    {
        // Looks through ids 1 to 19 and skips gaps, as replaced reminders need not get their old
        // numbers. The times come in order of id.
        std::vector<TimePoint> due;
        for (int id = 1; id < 20; ++id)
            if (const engine::Notification* n = (*service)->Find(id)) due.push_back(n->fireTime);
        return due;
    }
    std::string Shown()
    {
        const auto file = bin.Path() / "shown.txt";
        // The script runs in a process of its own, so its file may come late: up to 500 waits of
        // 10 ms, about five seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::Read(file);
    }

    TempFolder bin;
    std::optional<engine::ScopedService<NotificationService, engine::DesktopNotificationService>> service;

private:
    std::string _oldPath;
};

TEST_F(DesktopRemindersTest, AReloadPushesTheRemindersOutAndARestartKeepsThem)
{
    StartGame(monday);
    StartScene(monday);
    EXPECT_EQ(Due(), (std::vector<TimePoint>{Local(2026, 3, 24, 18), Local(2026, 3, 26, 18), Local(2026, 3, 30, 18)}));
    StartScene(monday + hours(1));
    EXPECT_EQ(Due(), (std::vector<TimePoint>{Local(2026, 3, 24, 19), Local(2026, 3, 26, 19), Local(2026, 3, 30, 19)}));

    // A new run at 20:00 without a scene: the times must still be those of the 19:00 reload,
    // neither lost nor moved to 20:00.
    StartGame(monday + hours(2));
    EXPECT_EQ(Due(), (std::vector<TimePoint>{Local(2026, 3, 24, 19), Local(2026, 3, 26, 19), Local(2026, 3, 30, 19)}));
    for (int id = 1; id < 20; ++id) {
        if ((*service)->Find(id)) {
            EXPECT_EQ((*service)->Status(id), engine::NotificationStatus::Scheduled);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(bin.Path() / "shown.txt"));
}

TEST_F(DesktopRemindersTest, AReminderDueWhileTheGameWasClosedShowsAtTheNextStart)
{
    StartGame(monday);
    StartScene(monday);
    log.Clear();
    // Two days later only the first reminder has come due.
    StartGame(monday + hours(48));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Reminder: Tank Raid - one"));
    // One bracketed line for each argument. The lone -- ends the options, so a title starting with
    // a dash would not be taken for one.
    EXPECT_EQ(Shown(), "[--app-name=Tank Raid]\n[--]\n[Tank Raid]\n[one]\n");
    EXPECT_EQ(log.Count("Reminder: Tank Raid - two"), 0u);
    // Shown once: the next start does not show it again.
    log.Clear();
    // The first reminder is still past its time here, so only the stored mark that it was shown
    // keeps it quiet.
    StartGame(monday + hours(49));
    EXPECT_EQ(log.Count("Reminder: Tank Raid - one"), 0u);
}

TEST_F(DesktopRemindersTest, ADamagedStoreIsReportedAndTheRemindersStartAfresh)
{
    const std::vector<std::string> damaged = {"{\"channels\": [\"channel_01\"], \"notifications\": [{\"id\": 1,", "[]",
        "{\"channels\": [], \"notifications\": [{\"id\": \"x\"}]}", std::string(300 * 1024, ' '),
        // Due beyond what the clock can hold.
        "{\"channels\": [\"channel_01\"], \"notifications\": [{\"id\": 1, \"channel\": \"channel_01\", \"title\": \"t\", "
        "\"text\": \"x\", \"smallIcon\": \"\", \"largeIcon\": \"\", \"due\": 9007199254740992, \"shown\": false}]}"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        // The old service ends before its file is overwritten. The temporary stream on the next
        // line closes at the end of its statement, so the text is on disk before StartGame reads
        // it.
        service.reset();
        std::ofstream(engine::Application::PersistentDataPath() / engine::DesktopNotificationService::FILE_NAME) << text;
        log.Clear();
        StartGame(monday);
        size_t warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
        EXPECT_EQ(warnings, 1u);
        StartScene(monday);
        // Exactly three: nothing from the damaged text or from the round before may be left among
        // them.
        EXPECT_EQ(Due().size(), 3u);
    }
}

} // namespace
