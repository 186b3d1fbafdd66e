#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

namespace engine {

// Sprites rasterised ahead of time into shared pages (PNG images), at a few densities.
// The folder holds the pages and a manifest, MANIFEST_NAME, of lines:
//   sprite-atlas 1
//   density D                    starts a variant; variants come in rising density
//   page FILE W H STRIPS [SET]   a page of the variant, FILE a name in the folder; a large
//                                page is stored as STRIPS bands of rows, decoded side by
//                                side: FILE, then FILE's stem + ".1.png", ".2.png"...;
//                                pages of one SET are wanted together
//   sprite HASH PAGE X Y W H PATH  where the sprite PATH sits in page PAGE of the variant;
//                                HASH is its source file's digest, so a stale entry is
//                                never used
class SpriteAtlas {
public:
    static constexpr const char* MANIFEST_NAME = "atlas.txt";
    static constexpr const char* HEADER = "sprite-atlas 1";
    static constexpr int MAX_PAGE_SIDE = 8192;
    static constexpr int MAX_STRIPS = 64;
    // A variant this much less dense than asked for still serves: a 2 % stretch is not
    // seen, and it spares rasterising a sprite drawn a hair larger than a variant.
    static constexpr float UPSCALE_SLACK = 0.02f;

    struct Page {
        std::filesystem::path file;
        int width = 0;
        int height = 0;
        int strips = 1;
        std::string set;

        // The file of band `strip` and its first row and height; bands are equal but the last.
        std::filesystem::path GetStripFile(int strip) const;
        int GetStripTop(int strip) const { return strip * GetStripRows(); }
        int GetStripHeight(int strip) const;
        int GetStripRows() const { return (height + strips - 1) / strips; }
    };
    struct Variant {
        float density = 0.0f;
        std::vector<Page> pages;
    };
    struct Placement {
        int variant = 0;
        int page = 0;
        SDL_Rect rect{};
    };

    // Null when the folder has no manifest; throws DataError naming the manifest when it is
    // malformed.
    static std::shared_ptr<const SpriteAtlas> Load(const std::filesystem::path& folder);
    // Parses manifest text; pages are named relative to `folder`.
    static std::shared_ptr<const SpriteAtlas> Parse(std::string_view text, const std::filesystem::path& folder,
                                                    const std::string& name);

    // The sprite's place in the least dense variant that has at least `pixelsPerUnit`
    // (within UPSCALE_SLACK); null when no variant is dense enough or the entry is not of
    // this source.
    const Placement* Find(std::string_view path, uint64_t sourceHash, float pixelsPerUnit) const;
    // The sprite's place in its densest variant; null when the entry is not of this source.
    const Placement* FindDensest(std::string_view path, uint64_t sourceHash) const;
    const std::vector<Variant>& GetVariants() const { return _variants; }
    const Page& GetPage(int variant, int page) const { return _variants[variant].pages[page]; }
    size_t GetSpriteCount() const { return _sprites.size(); }

    // A digest of a source file's bytes (64-bit FNV-1a).
    static uint64_t Digest(std::string_view bytes);

private:
    struct Entry {
        uint64_t hash = 0;
        std::vector<Placement> placements;
    };
    // Looked up by string_view without making a string: Find runs for every sprite drawn.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::vector<Variant> _variants;
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> _sprites;
};

} // namespace engine
