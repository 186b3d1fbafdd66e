#pragma once
#include "platform/services/NotificationService.h"
#include "platform/services/ReminderStore.h"
#include "platform/time/WallClock.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

// Keeps channels and notifications in a file of the data folder, so that they outlive
// the run. A notification that came due while the game was closed is shown when the
// service starts: in the log and on the screen (see ReminderDisplay).
// Changes are written once between frames, and when the service ends.
class DesktopNotificationService : public NotificationService {
public:
    using ClockFunction = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr size_t MAX_ENTRIES = ReminderStore::MAX_ENTRIES;

    explicit DesktopNotificationService(ClockFunction now = WallClock::Now);
    ~DesktopNotificationService() override;

    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const Notification& notification, const std::string& channelId) override;
    NotificationStatus Status(int id) const override;

    const Notification* Find(int id) const;
    // Writes pending changes now.
    void Save();

private:
    using Entry = StoredReminder;
    void Load();
    void ShowOverdue();
    void RemoveWhere(bool scheduled);
    void Changed();
    // The id of a reminder like this one that the last CancelAll removed, taken out of that list.
    std::optional<int> TakeCancelledTwin(const Notification& n, const std::string& channelId);
    void MergeWithFile();

    ClockFunction _now;
    std::filesystem::path _file;
    std::set<std::string> _channels;
    std::map<int, Entry> _entries;
    std::map<int, Entry> _cancelled;
    int _nextId = 1;
    bool _dirty = false;
    // The file's text as last read or written, to see whether another writer came between.
    std::string _knownText;
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

} // namespace engine
