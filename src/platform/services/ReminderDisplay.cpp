#include "platform/services/ReminderDisplay.h"

#include "platform/app/Application.h"
#include "platform/app/ProcessLauncher.h"

namespace engine {

std::string ReminderDisplay::Show(const std::string& title, const std::string& text)
{
    // The texts are data, so they go after "--" where no option is looked for.
    const std::string error =
        ProcessLauncher::Launch({"notify-send", "--app-name=" + std::string(Application::ProductName()), "--", title, text});
    return error.empty() ? error : "notify-send: " + error;
}

} // namespace engine
