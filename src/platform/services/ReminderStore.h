#pragma once
#include "platform/services/NotificationService.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct StoredReminder {
    Notification notification;
    std::string channelId;
    bool shown = false;
};

// The text of the desktop reminder file: registered channels and reminders by id, as JSON.
// Reading keeps every readable part and says whether anything had to be left out.
struct ReminderStore {
    static constexpr size_t MAX_ENTRIES = 64;

    std::set<std::string> channels;
    std::map<int, StoredReminder> entries;
    bool damaged = false;

    static ReminderStore Parse(std::string_view text);
    std::string Serialize() const;
};

} // namespace engine
