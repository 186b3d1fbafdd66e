#pragma once
#include <string>

namespace engine {

// Puts a reminder that came due in front of the player: the desktop's notifier, or a
// notice on the page in a browser.
class ReminderDisplay {
public:
    // Returns an empty string when it was shown, otherwise why not.
    static std::string Show(const std::string& title, const std::string& text);
};

} // namespace engine
