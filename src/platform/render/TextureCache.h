#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/RasterWorker.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureRegion.h"

namespace engine {

// Textures of sprites for one SDL renderer. A sprite comes from the atlas page of the
// least dense variant that is at least as dense as it is drawn; a sprite the atlas lacks,
// or one drawn denser than every variant, is rasterised from its own file (a large one
// only when the atlas lacks it: its densest page, scaled up, spares the memory). Pages and
// rasters not drawn for a while are let go, so a level's art leaves with the level and
// zooming does not pile rasters up. A page is loaded when a sprite of it is first drawn,
// so a level loads the pages of its own theme and what it shows.
//
// With rasters off the frame (a window's), rasters are made on a worker thread and taken
// in between frames; until one is there the sprite is drawn from its nearest page.
class TextureCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;
    // Rasters are let go sooner, the longest unused first, beyond this many pixels in all
    // (16 MB): an animated sprite held at one size would otherwise keep a raster of every
    // frame.
    static constexpr int64_t MAX_RASTER_PIXELS = 4096 * 1024;
    // Pixels of the largest raster made where a page could be scaled instead.
    static constexpr int64_t MAX_SCALED_PAGE_RASTER = 2048 * 1024;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's pixels for drawing at `pixelsPerUnit` screen pixels per world unit;
    // empty when the sprite cannot be drawn (logged once per raster). Runs for every sprite
    // drawn, so it makes nothing once the texture is there.
    TextureRegion Get(const Sprite& sprite, float pixelsPerUnit);
    // The sprite rasterised at exactly `size` pixels, from its own file; empty while it is
    // being made off the frame.
    TextureRegion GetExact(const Sprite& sprite, RasterSize size);
    // Whether a raster of this size is worth making for a sprite that has pages.
    static bool IsWorthRasterising(RasterSize size)
    {
        return static_cast<int64_t>(size.width) * size.height <= MAX_SCALED_PAGE_RASTER;
    }
    void SetRastersOffFrame(bool offFrame);
    // Waits for the rasters under way off the frame, and takes them (for tests).
    void FinishRasters();
    // Ends a frame: drops textures unused for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    // After the next whole frame drawn, drops what it did not draw, rather than after
    // EVICT_AFTER_FRAMES: a new scene's first frame, so that the last scene's pages are not
    // held beside the new one's.
    void DropWhatTheNextFrameLeaves();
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
        // Being rasterised off the frame.
        bool pending = false;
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
    void TakeFinishedRasters();
    void KeepRastersWithinBudget();
    static void Drop(Entry& e);

    SDL_Renderer* _renderer;
    bool _software;
    std::shared_ptr<const SpriteAtlas> _atlas;
    // By variant, then page.
    std::vector<std::vector<Entry>> _pages;
    std::unordered_map<RasterKey, Entry, RasterKeyHash> _rasters;
    std::unique_ptr<RasterWorker> _worker;
    uint64_t _frame = 0;
    // The frame after which what it did not draw goes; 0 for none.
    uint64_t _dropAfter = 0;
};

} // namespace engine
