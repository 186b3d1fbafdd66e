#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/render/Sprite.h"

namespace engine {

// Textures of sprite rasters for one SDL renderer, by sprite path and raster size.
// Rasters not drawn for a while are let go, so zooming does not pile them up.
class TextureCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the sprite cannot be rasterised (logged once per raster).
    SDL_Texture* Get(const Sprite& sprite, RasterSize size);
    // Ends a frame: drops textures unused for EVICT_AFTER_FRAMES frames.
    void EndFrame();
    void Clear();
    size_t GetCount() const { return _entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
    uint64_t _frame = 0;
};

} // namespace engine
