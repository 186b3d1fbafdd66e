/*
 * Keeps reminders and channels in memory, mirrors them to one file and, at construction, shows the
 * reminders that fell due. Methods that change the state call Changed, which queues a single Save;
 * Save first merges in what the file holds by then. CancelAll sets the removed reminders aside in
 * _cancelled so that Send can give an identical one its old id. Whether a reminder counts as
 * scheduled or delivered follows from its fire time against _now, not from the shown flag.
 */
#include "platform/services/DesktopNotificationService.h"

#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"
#include "platform/serial/AtomicFile.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ReminderDisplay.h"

#include <ctime>

namespace engine {

namespace {
using Clock = std::chrono::system_clock;

std::string LocalTimeText(Clock::time_point time)
{
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
} // namespace

DesktopNotificationService::DesktopNotificationService(ClockFunction now)
    : _now(std::move(now)), _file(Application::PersistentDataPath() / FILE_NAME)
{
    Load();
    ShowOverdue();
}

DesktopNotificationService::~DesktopNotificationService()
{
    // The queued save may not have run yet, so pending changes are written here.
    if (_dirty) Save();
}

void DesktopNotificationService::Load()
{
    const BoundedFile::Result read = BoundedFile::Read(_file, MAX_FILE_BYTES, RegularFile::Links::Refuse);
    // The raw bytes are kept so that MergeWithFile can tell whether the file has changed since.
    _knownText = read.bytes.value_or("");
    if (read.missing) return;
    // A file that exists but cannot be read counts as a damaged store without entries.
    ReminderStore store = read.bytes ? ReminderStore::Parse(*read.bytes) : ReminderStore{.damaged = true};
    _channels = std::move(store.channels);
    _entries = std::move(store.entries);
    // Continues after the highest stored id, so 7 gives 8 and no loaded reminder is overwritten by
    // a new one.
    if (!_entries.empty()) _nextId = _entries.rbegin()->first + 1;
    if (store.damaged) {
        Log::Warning("Reminder store " + (read.bytes ? _file.string() + " is damaged" : read.error) +
            "; the readable reminders are kept");
        Changed();
    }
}

void DesktopNotificationService::MergeWithFile()
{
    // Each start replaces the reminders, so ours stand; what another copy of the game
    // wrote since we read the file adds its channels and the reminders it already showed.
    const BoundedFile::Result read = BoundedFile::Read(_file, MAX_FILE_BYTES, RegularFile::Links::Refuse);
    if (!read.bytes || *read.bytes == _knownText) return;
    const ReminderStore theirs = ReminderStore::Parse(*read.bytes);
    _channels.insert(theirs.channels.begin(), theirs.channels.end());
    for (auto& [id, entry] : _entries) {
        // The id alone is not enough, as another copy may have given it to a different reminder;
        // the fire time must match too. The flag is only ever raised here, never cleared.
        const auto other = theirs.entries.find(id);
        if (other != theirs.entries.end() && other->second.shown &&
            other->second.notification.fireTime == entry.notification.fireTime)
            entry.shown = true;
    }
}

void DesktopNotificationService::ShowOverdue()
{
    const auto now = _now();
    for (auto& [id, entry] : _entries) {
        if (entry.shown || entry.notification.fireTime > now) continue;
        const Notification& n = entry.notification;
        Log::Message("Reminder: " + n.title + " - " + n.text);
        const std::string error = ReminderDisplay::Show(n.title, n.text);
        if (!error.empty()) Log::Message("Reminder not shown on the desktop (" + error + ")");
        // Set even when the desktop refused it, so each reminder gets one attempt instead of one
        // at every start.
        entry.shown = true;
        Changed();
    }
}

void DesktopNotificationService::Changed()
{
    // Several changes in a row share the save already queued.
    if (_dirty) return;
    _dirty = true;
    MainThreadQueue::PostAfter(0.0, _alive, [this] {
        if (_dirty) Save();
    });
}

void DesktopNotificationService::Save()
{
    // Cleared before the early return and the write, so any later change queues a new save, also
    // after one that failed.
    _dirty = false;
    if (!DataFolderLock::MayWrite(_file.parent_path())) return;
    MergeWithFile();
    const std::string text = ReminderStore{_channels, _entries}.Serialize();
    try {
        ReplaceFileAtomically(_file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        // Updated only after a successful write; otherwise the comparison must keep using the text
        // last known to be on disk.
        _knownText = text;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Reminders not saved: ") + e.what());
    }
}

// True removes reminders still to come, false those already due. One due exactly now counts as
// displayed, as in Status. Clearing _cancelled ends the reuse of ids from an earlier CancelAll.
void DesktopNotificationService::RemoveWhere(bool scheduled)
{
    _cancelled.clear();
    const auto now = _now();
    if (std::erase_if(_entries, [&](const auto& e) { return (e.second.notification.fireTime > now) == scheduled; }) > 0)
        Changed();
}

void DesktopNotificationService::CancelAllDisplayed() { RemoveWhere(false); }
void DesktopNotificationService::CancelAllScheduled() { RemoveWhere(true); }

void DesktopNotificationService::CancelAll()
{
    // Returning early keeps _cancelled, so a second CancelAll in a row does not lose the ids set
    // aside by the first.
    if (_entries.empty()) return;
    _cancelled = std::move(_entries);
    _entries.clear();
    Changed();
}

// Finds a cancelled reminder equal in channel, title, text and fire time whose id is free again.
// The match is removed, so two identical sends cannot receive the same id.
std::optional<int> DesktopNotificationService::TakeCancelledTwin(const Notification& n, const std::string& channelId)
{
    for (auto it = _cancelled.begin(); it != _cancelled.end(); ++it) {
        const Notification& c = it->second.notification;
        if (it->second.channelId == channelId && c.title == n.title && c.text == n.text && c.fireTime == n.fireTime &&
            !_entries.contains(it->first)) {
            const int id = it->first;
            _cancelled.erase(it);
            return id;
        }
    }
    return std::nullopt;
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel)
{
    if (_channels.insert(channel.id).second) Changed();
}

int DesktopNotificationService::Send(const Notification& notification, const std::string& channelId)
{
    if (!_channels.contains(channelId)) {
        Log::Warning("Notification not scheduled: channel " + channelId + " is not registered");
        // The caller still gets a unique id, but no entry stands behind it, so Status answers
        // Unknown.
        return _nextId++;
    }
    // The same reminder sent again right after a cancel takes its old place: one reminder, not two.
    const std::optional<int> twin = TakeCancelledTwin(notification, channelId);
    const int id = twin ? *twin : _nextId++;
    // Makes room by dropping the lowest id, whether or not that reminder has been shown.
    if (_entries.size() >= MAX_ENTRIES) _entries.erase(_entries.begin());
    _entries[id] = {notification, channelId, false};
    Changed();
    if (twin)
        Log::Message("Notification " + std::to_string(id) + " on " + channelId + " rescheduled");
    else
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

// The pointer leads into _entries, so use it before the next cancel or Send, which may remove the
// entry.
const Notification* DesktopNotificationService::Find(int id) const
{
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second.notification;
}

} // namespace engine
