#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

// Sprites by resource path ("Art/Trees/Oak" -> content/Art/Trees/Oak.svg or .png), loaded
// once and kept. Reads the sprite catalogue of the content folder on first use.
class SpriteLibrary {
public:
    // Null when there is no such sprite; a malformed file is logged once as an error.
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    // The pages built ahead of time from the shipped sprites (null when there are none).
    // Entries are checked against each sprite's source, so sprites of another content
    // folder, or changed since the build, are drawn from their own files.
    static const std::shared_ptr<const SpriteAtlas>& GetAtlas();
    // Reads the atlas from `folder` from now on (empty: none); the build's folder by default.
    static void SetAtlasFolder(std::filesystem::path folder);
    static const std::filesystem::path& GetAtlasFolder();
    // Forgets loaded sprites and the catalogue (after a change of content folder).
    static void ClearCache();
};

} // namespace engine
