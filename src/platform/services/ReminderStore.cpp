/*
 * Converts reminders between memory and JSON text. Parse checks the outer shape first and gives up
 * if that is wrong, then takes channels and notifications one by one, leaving out bad ones and
 * setting damaged. Serialize writes the same keys back, but not the damaged flag. Times travel as
 * whole milliseconds since the clock's epoch, so finer fractions are lost.
 */
#include "platform/services/ReminderStore.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Clock = std::chrono::system_clock;

int64_t Milliseconds(Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Reads one stored entry; false when any part is missing or of the wrong kind.
bool ReadEntry(const nlohmann::json& j, int& id, StoredReminder& entry)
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
    constexpr int64_t LIMIT = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count();
    // Ids from 1 to 1073741823 are accepted. All checks come before the first write to id or
    // entry, so a refused entry leaves both as they were.
    if (rawId <= 0 || rawId > INT32_MAX / 2 || due < -LIMIT || due > LIMIT) return false;
    id = static_cast<int>(rawId);
    Notification& n = entry.notification;
    entry.channelId = j["channel"].get<std::string>();
    n.title = j["title"].get<std::string>();
    n.text = j["text"].get<std::string>();
    n.smallIcon = j["smallIcon"].get<std::string>();
    n.largeIcon = j["largeIcon"].get<std::string>();
    n.fireTime = Clock::time_point(std::chrono::milliseconds(due));
    entry.shown = j["shown"].get<bool>();
    return true;
}
} // namespace

ReminderStore ReminderStore::Parse(std::string_view text)
{
    ReminderStore result;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so counts as damaged below.
    const nlohmann::json store = nlohmann::json::parse(text, nullptr, false);
    // Each array is looked up only after contains has found its key, since operator[] on a const
    // object needs the key to exist. With more than MAX_ENTRIES notifications nothing is read, not
    // even the channels.
    result.damaged = !store.is_object() || !store.contains("channels") || !store["channels"].is_array() ||
        !store.contains("notifications") || !store["notifications"].is_array() ||
        store["notifications"].size() > MAX_ENTRIES;
    if (result.damaged) return result;
    for (const auto& channel : store["channels"])
        if (channel.is_string()) result.channels.insert(channel.get<std::string>());
        else result.damaged = true;
    for (const auto& j : store["notifications"]) {
        int id = 0;
        StoredReminder entry;
        // When an id repeats, the first readable entry stays and later ones are dropped.
        if (!ReadEntry(j, id, entry) || result.entries.contains(id)) {
            result.damaged = true;
            continue;
        }
        result.entries[id] = std::move(entry);
    }
    return result;
}

std::string ReminderStore::Serialize() const
{
    // Both arrays are written even when empty, because Parse treats a missing one as damage.
    nlohmann::json store = {{"channels", nlohmann::json::array()}, {"notifications", nlohmann::json::array()}};
    for (const std::string& c : channels) store["channels"].push_back(c);
    for (const auto& [id, e] : entries) {
        const Notification& n = e.notification;
        store["notifications"].push_back({{"id", id}, {"channel", e.channelId}, {"title", n.title}, {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"due", Milliseconds(n.fireTime)},
            {"shown", e.shown}});
    }
    // Invalid UTF-8 in a title or text is replaced; the default handling would throw and nothing
    // would be written.
    return store.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
