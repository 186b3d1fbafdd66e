#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/Color.h"

// A level's pixel map: 8-bit RGBA, addressed with (0, 0) at the bottom-left of the
// picture and y growing upwards. Maps come with the game's data, so decoding is strict:
// only PNG, each side 1 to MAX_SIDE pixels, files bounded in size.
class LevelMap {
public:
    // Far above the largest shipped map (160): a side of 1024 took seconds and gigabytes to
    // build, so a level may be at most this many pixels on a side.
    static constexpr int MAX_SIDE = 256;
    static constexpr size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    // Packed bytes: red in the lowest byte, then green, blue and opacity.
    static constexpr uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    static constexpr uint8_t OpacityOf(uint32_t rgba) { return uint8_t(rgba >> 24); }
    static constexpr uint32_t RgbOf(uint32_t rgba) { return rgba & 0x00FFFFFFu; }

    LevelMap() = default;
    // Rows bottom-up, each left to right; the sizes are checked like a decoded file's.
    LevelMap(int width, int height, std::vector<uint32_t> pixels);

    // Throw std::runtime_error (engine::DataError for a faulty picture) naming the file.
    static LevelMap Decode(std::span<const uint8_t> bytes, const std::string& label);
    static LevelMap Load(const std::filesystem::path& file);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    uint32_t GetRgba(int x, int y) const { return _pixels[size_t(y) * size_t(_width) + size_t(x)]; }
    // As the engine reads a texture: each channel v as v / 255; clear outside the map.
    engine::Color GetPixel(int x, int y) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
};
