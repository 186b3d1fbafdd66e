#include "platform/services/DesktopNotificationService.h"

#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/Log.h"
#include "platform/app/ProcessLauncher.h"
#include "platform/serial/AtomicFile.h"
#include "platform/services/MainThreadQueue.h"

#include <ctime>
#include <nlohmann/json.hpp>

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

int64_t Milliseconds(Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Reads one stored entry; false when any part is missing or of the wrong kind.
bool ReadEntry(const nlohmann::json& j, int& id, Notification& n, std::string& channel, bool& shown)
{
    if (!j.is_object()) return false;
    for (const char* key : {"channel", "title", "text", "smallIcon", "largeIcon"})
        if (!j.contains(key) || !j[key].is_string()) return false;
    if (!j.contains("id") || !j["id"].is_number_integer() || !j.contains("due") || !j["due"].is_number_integer() ||
        !j.contains("shown") || !j["shown"].is_boolean())
        return false;
    const int64_t rawId = j["id"].get<int64_t>();
    const int64_t due = j["due"].get<int64_t>();
    // Keep the due time inside what the clock can hold (some hundreds of years either way).
    constexpr int64_t LIMIT = int64_t{1} << 53;
    if (rawId <= 0 || rawId > INT32_MAX / 2 || due < -LIMIT || due > LIMIT) return false;
    id = static_cast<int>(rawId);
    channel = j["channel"].get<std::string>();
    n.title = j["title"].get<std::string>();
    n.text = j["text"].get<std::string>();
    n.smallIcon = j["smallIcon"].get<std::string>();
    n.largeIcon = j["largeIcon"].get<std::string>();
    n.fireTime = Clock::time_point(std::chrono::milliseconds(due));
    shown = j["shown"].get<bool>();
    return true;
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
    if (_dirty) Save();
}

void DesktopNotificationService::Load()
{
    const BoundedFile::Result read = BoundedFile::Read(_file, MAX_FILE_BYTES);
    if (read.missing) return;
    const nlohmann::json store = read.bytes ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
    bool damaged = !store.is_object() || !store.contains("channels") || !store["channels"].is_array() ||
        !store.contains("notifications") || !store["notifications"].is_array() ||
        store["notifications"].size() > MAX_ENTRIES;
    if (!damaged) {
        for (const auto& channel : store["channels"])
            if (channel.is_string()) _channels.insert(channel.get<std::string>());
            else damaged = true;
        for (const auto& j : store["notifications"]) {
            int id = 0;
            Entry entry;
            if (!ReadEntry(j, id, entry.notification, entry.channelId, entry.shown) || _entries.contains(id)) {
                damaged = true;
                continue;
            }
            _entries[id] = entry;
            _nextId = std::max(_nextId, id + 1);
        }
    }
    if (damaged) {
        Log::Warning("Reminder store " + (read.bytes ? _file.string() + " is damaged" : read.error) +
            "; the readable reminders are kept");
        Changed();
    }
}

void DesktopNotificationService::ShowOverdue()
{
    const auto now = _now();
    for (auto& [id, entry] : _entries) {
        if (entry.shown || entry.notification.fireTime > now) continue;
        const Notification& n = entry.notification;
        Log::Message("Reminder: " + n.title + " - " + n.text);
        // The texts are data, so they go after "--" where no option is looked for.
        const std::string error = ProcessLauncher::Launch(
            {"notify-send", "--app-name=" + std::string(Application::ProductName()), "--", n.title, n.text});
        if (!error.empty()) Log::Message("Reminder not shown on the desktop (notify-send: " + error + ")");
        entry.shown = true;
        Changed();
    }
}

void DesktopNotificationService::Changed()
{
    if (_dirty) return;
    _dirty = true;
    MainThreadQueue::PostAfter(0.0, _alive, [this] {
        if (_dirty) Save();
    });
}

void DesktopNotificationService::Save()
{
    nlohmann::json store = {{"channels", nlohmann::json::array()}, {"notifications", nlohmann::json::array()}};
    for (const std::string& c : _channels) store["channels"].push_back(c);
    for (const auto& [id, e] : _entries) {
        const Notification& n = e.notification;
        store["notifications"].push_back({{"id", id}, {"channel", e.channelId}, {"title", n.title}, {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"due", Milliseconds(n.fireTime)},
            {"shown", e.shown}});
    }
    const std::string text = store.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    _dirty = false;
    try {
        ReplaceFileAtomically(_file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Reminders not saved: ") + e.what());
    }
}

void DesktopNotificationService::RemoveWhere(bool scheduled)
{
    const auto now = _now();
    if (std::erase_if(_entries, [&](const auto& e) { return (e.second.notification.fireTime > now) == scheduled; }) > 0)
        Changed();
}

void DesktopNotificationService::CancelAllDisplayed() { RemoveWhere(false); }
void DesktopNotificationService::CancelAllScheduled() { RemoveWhere(true); }

void DesktopNotificationService::CancelAll()
{
    if (_entries.empty()) return;
    _entries.clear();
    Changed();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel)
{
    if (_channels.insert(channel.id).second) Changed();
}

int DesktopNotificationService::Send(const Notification& notification, const std::string& channelId)
{
    const int id = _nextId++;
    if (!_channels.contains(channelId)) {
        Log::Warning("Notification not scheduled: channel " + channelId + " is not registered");
        return id;
    }
    if (_entries.size() >= MAX_ENTRIES) _entries.erase(_entries.begin());
    _entries[id] = {notification, channelId, false};
    Changed();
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
