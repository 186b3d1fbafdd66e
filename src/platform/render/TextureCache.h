#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureRegion.h"

namespace engine {

// Textures of sprites for one SDL renderer. A sprite comes from the atlas page of the
// least dense variant that is at least as dense as it is drawn; a sprite the atlas lacks,
// or one drawn denser than every variant, is rasterised from its own file. Pages and
// rasters not drawn for a while are let go, so a level's art leaves with the level and
// zooming does not pile rasters up.
class TextureCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's pixels for drawing at `pixelsPerUnit` screen pixels per world unit;
    // empty when the sprite cannot be drawn (logged once per raster).
    TextureRegion Get(const Sprite& sprite, float pixelsPerUnit);
    // Ends a frame: drops textures unused for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    void Clear();
    // Textures held: atlas pages and rasters.
    size_t GetCount() const { return _entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        // Pixel size, which for a raster may differ by rounding from the size asked for.
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    // The page's texture; null when it cannot be loaded (logged once).
    const Entry& GetPage(const SpriteAtlas::Placement& placement);
    const Entry& GetRaster(const Sprite& sprite, RasterSize size);
    // The texture for `key`, made from the surface `make` returns on first use; a failure
    // is logged once, after `failure`.
    template <class Make>
    const Entry& Find(std::string key, const std::string& failure, Make&& make);

    SDL_Renderer* _renderer;
    std::shared_ptr<const SpriteAtlas> _atlas;
    std::unordered_map<std::string, Entry> _entries;
    uint64_t _frame = 0;
};

} // namespace engine
