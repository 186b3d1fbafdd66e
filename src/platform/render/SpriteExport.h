#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Sprite;

// Writes a sprite as a PNG file at its own pixel density (for sharing an image of the game).
class SpriteExport {
public:
    // False, with the reason in `error`, when nothing was written.
    static bool SavePng(const Sprite& sprite, const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace engine
