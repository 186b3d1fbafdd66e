#include "platform/services/ReminderDisplay.h"

#include <emscripten.h>

namespace engine {

namespace {
EM_JS(int, WebNotice, (const char* text), {
    if (!Module['notice']) return 0;
    Module['notice'](UTF8ToString(text));
    return 1;
});
} // namespace

// A page has no notifier of its own while it is closed: a reminder that came due is shown
// on the page at the next visit.
std::string ReminderDisplay::Show(const std::string& title, const std::string& text)
{
    return WebNotice((title + " - " + text).c_str()) ? std::string() : "the page shows no notices";
}

} // namespace engine
