#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// How the desktop ad service misbehaves on purpose, so that every failure path of the
// game can be tried by hand: from "ad-service.json" in the data folder, then the
// command-line switches, which only ever add failures.
struct DesktopAdSettings {
    static constexpr const char* FILE_NAME = "ad-service.json";
    static constexpr size_t MAX_FILE_BYTES = 4096;

    bool offline = false;
    bool failLoads = false;
    // Error code of every show; empty: shows work.
    std::string failShows;

    // A missing file gives the defaults; a damaged one is reported in the log and ignored.
    static DesktopAdSettings Load(const std::filesystem::path& file);
    // The settings of this run: the file in the data folder with the command line's switches.
    static DesktopAdSettings ForThisRun();
    static void SetCommandLine(const DesktopAdSettings& switches);
    // An ad error's code: capitals, digits and underscores, at most 40.
    static bool IsErrorCode(std::string_view text);
};

} // namespace engine
