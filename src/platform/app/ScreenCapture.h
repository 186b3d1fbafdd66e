#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes captured frames as PNG files.
class ScreenCapture {
public:
    static constexpr int MAX_SIDE = 16384;

    // `rgba` holds width × height pixels of 4 bytes (red, green, blue, alpha), rows from
    // the top. Returns false, with the reason in `error`, when nothing was written.
    static bool SavePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
        std::string* error = nullptr);
};

} // namespace engine
