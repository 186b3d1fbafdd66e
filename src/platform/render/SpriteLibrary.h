#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"

namespace engine {

// Sprites by resource path ("Art/Trees/Oak" -> content/Art/Trees/Oak.svg or .png), loaded
// once and kept. Reads the sprite catalogue of the content folder on first use.
class SpriteLibrary {
public:
    // Null when there is no such sprite; a malformed file is logged once as an error.
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    // Forgets loaded sprites and the catalogue (after a change of content folder).
    static void ClearCache();
};

} // namespace engine
