#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "input/ControlSettings.h"

// The control settings in a JSON file of their own in the data folder, apart from the
// save file. Reading is strict: a member that is unknown, of the wrong type or out of
// bounds refuses the whole file; a missing member keeps its default.
class ControlSettingsFile {
public:
    static constexpr const char* FILE_NAME = "ControlSettings.json";
    static constexpr size_t MAX_FILE_BYTES = 4096;

    struct Result {
        ControlSettings settings;
        // Why the file was refused, naming it; empty when it was read or is missing.
        std::string error;
    };

    // Throws engine::DataError, naming the file, when the text is refused.
    static ControlSettings Parse(std::string_view text, const std::string& file);
    static std::string Serialize(const ControlSettings& settings);

    // A missing file gives the defaults quietly; a damaged one gives them with a logged error.
    static Result Read(const std::filesystem::path& file);
    // Replaces the file whole or not at all; false, with a logged error, on failure.
    static bool Write(const std::filesystem::path& file, const ControlSettings& settings);
};
