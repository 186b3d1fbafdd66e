#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Vector2.h"

namespace engine {

// Sizes and pivots of sprites written by the art tools, so that the drawing files need
// not carry them. The file is a JSON object:
//   {"sprites": [{"path": "Art/Trees/Oak", "size": [1.5, 1.5], "pivot": [0.5, 0.5]}, ...]}
// `path` is the resource path, `size` the extent in world units, `pivot` fractions of
// the size from the left and bottom edges. Other members of an entry are the tools'
// own and are ignored.
class SpriteCatalogue {
public:
    static constexpr const char* FILE_NAME = "Sprites/catalogue.json";
    static constexpr size_t MAX_ENTRIES = 100000;

    struct Entry {
        Vector2 size;
        Vector2 pivot{0.5f, 0.5f};
    };

    // Empty when the file does not exist; throws DataError naming the file when it is
    // malformed.
    static SpriteCatalogue Load(const std::filesystem::path& file);

    const Entry* Find(std::string_view resourcePath) const;
    size_t GetCount() const { return _entries.size(); }

private:
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace engine
