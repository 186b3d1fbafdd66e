#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: rows from the top, 4 bytes per pixel (red, green, blue, alpha).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    std::array<uint8_t, 4> GetPixel(int x, int y) const;
    // False, with the reason in `error`, when nothing was written.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    static std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
};

} // namespace engine
