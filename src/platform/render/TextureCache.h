#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureRegion.h"

namespace engine {

// Textures of sprites for one SDL renderer. A sprite comes from the atlas page of the
// least dense variant that is at least as dense as it is drawn; a sprite the atlas lacks,
// or one drawn denser than every variant, is rasterised from its own file. Pages and
// rasters not drawn for a while are let go, so a level's art leaves with the level and
// zooming does not pile rasters up. A page is loaded when a sprite of it is first drawn,
// so a level loads the pages of its own theme and what it shows.
class TextureCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's pixels for drawing at `pixelsPerUnit` screen pixels per world unit;
    // empty when the sprite cannot be drawn (logged once per raster). Runs for every sprite
    // drawn, so it makes nothing once the texture is there.
    TextureRegion Get(const Sprite& sprite, float pixelsPerUnit);
    // The sprite rasterised at exactly `size` pixels, from its own file.
    TextureRegion GetExact(const Sprite& sprite, RasterSize size);
    // Ends a frame: drops textures unused for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    void Clear();
    // Textures held: atlas pages and rasters.
    size_t GetCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        // Pixel size, which for a raster may differ by rounding from the size asked for.
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        // Made or failed: a failure is not tried again until the entry is dropped.
        bool tried = false;
    };
    struct RasterKey {
        uint64_t sprite = 0;
        RasterSize size;
        bool operator==(const RasterKey&) const = default;
    };
    struct RasterKeyHash {
        size_t operator()(const RasterKey& k) const
        {
            return std::hash<uint64_t>{}(k.sprite ^ (static_cast<uint64_t>(k.size.width) << 40) ^
                                         (static_cast<uint64_t>(k.size.height) << 20));
        }
    };
    // The page's texture; null when it cannot be loaded (logged once).
    const Entry& GetPage(const SpriteAtlas::Placement& placement);
    const Entry& GetRaster(const Sprite& sprite, RasterSize size);
    // Fills the entry on first use from the surface `make` returns; a failure is logged once
    // with the text `failure` returns.
    template <class Make, class Failure>
    const Entry& Use(Entry& e, Make&& make, Failure&& failure);
    void AdoptAtlas(const std::shared_ptr<const SpriteAtlas>& atlas);
    static void Drop(Entry& e);

    SDL_Renderer* _renderer;
    bool _software;
    std::shared_ptr<const SpriteAtlas> _atlas;
    // By variant, then page.
    std::vector<std::vector<Entry>> _pages;
    std::unordered_map<RasterKey, Entry, RasterKeyHash> _rasters;
    uint64_t _frame = 0;
};

} // namespace engine
