#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Rasterises every SVG sprite of a content folder into atlas pages (see SpriteAtlas), one
// variant per density, through the same reader the game falls back to, so the pages look
// like the sprites drawn one by one. The same sources give the same bytes on every run.
// Sprites of one folder share pages, so a level loads only the pages of what it shows.
class SpriteAtlasBuilder {
public:
    // Pixels of repeated edge around each sprite, so filtering at its edge never reads a
    // neighbour.
    static constexpr int GUTTER = 2;
    // Rasters of at least this many pixels get a page of their own.
    static constexpr int64_t OWN_PAGE_PIXELS = 256 * 256;
    // A page of more pixels is stored in bands of rows that a loader decodes side by side.
    static constexpr int64_t STRIP_PIXELS = 1024 * 1024;

    struct Options {
        std::filesystem::path content;
        std::filesystem::path output;
        std::vector<float> densities;
        int jobs = 1;
        int maxPageSide = 4096;
        int64_t stripPixels = STRIP_PIXELS;
    };
    struct Summary {
        size_t sprites = 0;
        size_t pages = 0;
        // Rasters larger than a page: drawn from the SVG at run time.
        size_t tooLarge = 0;
    };

    // Writes the pages and the manifest into `output`, removing pages of an earlier run.
    // Throws DataError naming the file of a sprite that cannot be read or rasterised, and
    // std::runtime_error when the output cannot be written.
    static Summary Build(const Options& options);
};

} // namespace engine
