#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the game knows about the program it runs in: names, version, folders, links,
// quitting and focus.
class Application {
public:
    static constexpr std::string_view PRODUCT_NAME = "Tank Raid";
    static constexpr std::string_view COMPANY_NAME = "Vantolo Games Studio";

    static std::string_view ProductName() { return PRODUCT_NAME; }
    static std::string_view CompanyName() { return COMPANY_NAME; }
    // The build's version text (compile definition TANKRAID_VERSION).
    static std::string_view Version();

    // The folder for the player's saved data: $XDG_DATA_HOME/<company>/<product>, by
    // default ~/.local/share/<company>/<product>. Created when asked for.
    static std::filesystem::path PersistentDataPath();
    // The folder for throw-away files, under $XDG_CACHE_HOME or ~/.cache. Created when asked for.
    static std::filesystem::path TemporaryCachePath();
    // Replaces the folder (command line); an empty path returns to the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetTemporaryCachePath(const std::filesystem::path& folder);

    // Hands an http or https link to the link opener service; anything else is logged
    // and refused. Returns whether the link was handed on.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    // The frame loop ends after the frame in which quitting was requested; the program
    // then exits with the given code.
    static void Quit(int exitCode = 0);
    static int ExitCode();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Something the run needed (a scene, a template, a level's map) could not be loaded:
    // the run ends with a non-zero exit status, a headless one after the current frame.
    static void ReportRunFailure();
    static bool HasRunFailed();
    static void ClearRunFailure();

    // The frame loop reports window focus here; the handler (the scene runtime) passes
    // it on to the components.
    static void SetFocused(bool focused);
    // A full-screen view of our own that takes the game's place (an ad card) takes the
    // focus as another program's window would, whatever the window's own focus.
    static void SetFocusTakenByOverlay(bool taken);
    static bool IsFocusTakenByOverlay();
    static bool IsFocused();
    static void SetFocusChangedHandler(std::function<void(bool)> handler);
};

} // namespace engine
