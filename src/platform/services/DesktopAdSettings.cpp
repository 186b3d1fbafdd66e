/*
 * Builds the ad service's failure settings for a run from two sources. Load reads a small JSON
 * file through Parse and falls back to the defaults when anything in it is wrong. ForThisRun then
 * lays the switches saved by SetCommandLine over that result, so SetCommandLine has to come first
 * for the switches to count.
 */
#include "platform/services/DesktopAdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/Log.h"

namespace engine {

namespace {

// Created on first use and kept until the process ends.
DesktopAdSettings& CommandLineSwitches()
{
    static DesktopAdSettings switches;
    return switches;
}

// Empty on success, else what is wrong.
std::string Parse(const std::string& bytes, DesktopAdSettings& out)
{
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "not a JSON object";
    for (const auto& [key, value] : root.items()) {
        if (key == "offline" || key == "failLoads") {
            if (!value.is_boolean()) return "\"" + key + "\" must be true or false";
            (key == "offline" ? out.offline : out.failLoads) = value.get<bool>();
        } else if (key == "failShows") {
            if (!value.is_string() || (!value.get<std::string>().empty() && !DesktopAdSettings::IsErrorCode(value.get<std::string>())))
                return "\"failShows\" must be an error code such as NOT_READY, or empty";
            out.failShows = value.get<std::string>();
        } else {
            // The key is cut to 40 characters to keep the log line short.
            return "unknown setting \"" + key.substr(0, 40) + "\"";
        }
    }
    return "";
}

} // namespace

DesktopAdSettings DesktopAdSettings::Load(const std::filesystem::path& file)
{
    BoundedFile::Result read = BoundedFile::Read(file, MAX_FILE_BYTES);
    if (read.missing) return {};
    if (!read.bytes) {
        Log::Warning("Ad service settings ignored: " + read.error);
        return {};
    }
    DesktopAdSettings settings;
    // Parse may have filled some fields before it fails, so those settings are dropped. With
    // {"offline": true, "x": 1}, offline is already set when "x" is refused, and the defaults are
    // returned.
    const std::string problem = Parse(*read.bytes, settings);
    if (problem.empty()) return settings;
    Log::Warning("Ad service settings ignored: " + file.string() + ": " + problem);
    return {};
}

DesktopAdSettings DesktopAdSettings::ForThisRun()
{
    DesktopAdSettings settings = Load(Application::PersistentDataPath() / FILE_NAME);
    const DesktopAdSettings& switches = CommandLineSwitches();
    // A switch can turn a failure on but not off: true in the file stays true.
    settings.offline = settings.offline || switches.offline;
    settings.failLoads = settings.failLoads || switches.failLoads;
    if (!switches.failShows.empty()) settings.failShows = switches.failShows;
    return settings;
}

bool DesktopAdSettings::IsErrorCode(std::string_view text)
{
    // "NOT_READY" passes; "not ready" fails on its small letters and space.
    return !text.empty() && text.size() <= 40 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
}

void DesktopAdSettings::SetCommandLine(const DesktopAdSettings& switches) { CommandLineSwitches() = switches; }

} // namespace engine
