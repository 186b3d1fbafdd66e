/*
 * Keeps program-wide state in one static structure: folder overrides, the quit request, the run's
 * failure flag and the focus. Folder paths are not stored but worked out at each call, from the
 * override, then the environment, then the home folder. Quitting and failure are only noted here,
 * for the frame loop to read. Focus comes from two inputs, the window and the overlay, and the
 * handler hears only changes of the combined result.
 */
#include "platform/app/Application.h"
#include "platform/app/PrintableText.h"

#include "platform/app/Log.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#ifndef TANKRAID_VERSION
#error "TANKRAID_VERSION must be defined by the build"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr size_t MAX_URL_LENGTH = 2048;
constexpr size_t MAX_LOGGED_URL_LENGTH = 200;

struct AppState {
    fs::path dataOverride;
    fs::path cacheOverride;
    bool quitRequested = false;
    bool runFailed = false;
    int exitCode = 0;
    bool windowFocused = true;
    bool overlayTakesFocus = false;
    bool focused = true;
    std::function<void(bool)> focusHandler;
};
AppState& State()
{
    static AppState state;
    return state;
}

fs::path HomeFolder()
{
    // An empty HOME counts as unset. The user database is asked next, and the temporary folder is
    // the last resort, so a path comes back even for a user without a home.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

// XDG base folders must be absolute; a relative value is ignored as the standard asks.
fs::path XdgBase(const char* variable, const fs::path& fallbackUnderHome)
{
    if (const char* value = std::getenv(variable); value && *value) {
        fs::path base(value);
        if (base.is_absolute()) return base;
    }
    return HomeFolder() / fallbackUnderHome;
}

// An override is used exactly as given, without the company and product subfolders that the
// default gets. The folder is created at each call, so one deleted during the run comes back. If
// that fails, the path is still returned, and the caller finds out when it uses it.
fs::path Resolve(const fs::path& override, const char* variable, const fs::path& fallbackUnderHome)
{
    fs::path folder = override.empty()
        ? XdgBase(variable, fallbackUnderHome) / Application::COMPANY_NAME / Application::PRODUCT_NAME
        : override;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Warning("Cannot create folder " + folder.string() + ": " + ec.message());
    return folder;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused link is outside text of any length: log only its start.
std::string Shortened(std::string_view text)
{
    std::string out(text.substr(0, MAX_LOGGED_URL_LENGTH));
    return text.size() > MAX_LOGGED_URL_LENGTH ? out + "..." : out;
}
} // namespace

std::string_view Application::Version() { return TANKRAID_VERSION; }

fs::path Application::PersistentDataPath()
{
    return Resolve(State().dataOverride, "XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path Application::TemporaryCachePath()
{
    return Resolve(State().cacheOverride, "XDG_CACHE_HOME", ".cache");
}

void Application::SetPersistentDataPath(const fs::path& folder) { State().dataOverride = folder; }
void Application::SetTemporaryCachePath(const fs::path& folder) { State().cacheOverride = folder; }

bool Application::IsOpenableUrl(std::string_view url)
{
    if (url.size() > MAX_URL_LENGTH) return false;
    size_t schemeLength;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength || url[schemeLength] == '/') return false;
    // Compared as unsigned, so that bytes of UTF-8 text above 0x7f pass; as signed values they
    // would be negative and count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open link (only http and https links open): " + PrintableText(Shortened(url)));
        return false;
    }
    Services::Get<LinkOpener>().Open(std::string(url));
    return true;
}

// Stops nothing by itself: the frame loop sees the request after the current frame. A second call
// replaces the first one's code.
void Application::Quit(int exitCode)
{
    State().quitRequested = true;
    State().exitCode = exitCode;
}
int Application::ExitCode() { return State().exitCode; }
bool Application::IsQuitRequested() { return State().quitRequested; }
// The code goes too, since GameLoop::EndRun reads it without asking whether quitting was
// requested.
void Application::ClearQuitRequest()
{
    State().quitRequested = false;
    State().exitCode = 0;
}

void Application::ReportRunFailure() { State().runFailed = true; }
bool Application::HasRunFailed() { return State().runFailed; }
void Application::ClearRunFailure() { State().runFailed = false; }

namespace {
// Calls the handler only when the combined focus changes. If an overlay opens over a focused
// window, the handler gets false; if the window then loses focus and the overlay closes, nothing
// is called; when the window is focused again, it gets true.
void UpdateFocus()
{
    AppState& s = State();
    const bool focused = s.windowFocused && !s.overlayTakesFocus;
    if (s.focused == focused) return;
    // Stored before the call, so that the handler sees the new value in IsFocused and a nested
    // change is compared with it.
    s.focused = focused;
    if (s.focusHandler) s.focusHandler(focused);
}
} // namespace

void Application::SetFocused(bool focused)
{
    State().windowFocused = focused;
    UpdateFocus();
}

void Application::SetFocusTakenByOverlay(bool taken)
{
    State().overlayTakesFocus = taken;
    UpdateFocus();
}

bool Application::IsFocusTakenByOverlay() { return State().overlayTakesFocus; }

bool Application::IsFocused() { return State().focused; }

void Application::SetFocusChangedHandler(std::function<void(bool)> handler)
{
    // The new handler is not told the present focus, only later changes. An empty function removes
    // the old one.
    State().focusHandler = std::move(handler);
}

} // namespace engine
