#include "platform/render/TextureCache.h"

#include "platform/app/Log.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Get(const Sprite& sprite, RasterSize size)
{
    std::string key = sprite.GetPath() + '#' + std::to_string(size.width) + 'x' + std::to_string(size.height);
    auto [it, added] = _entries.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUsed = _frame;
    if (!added) return e.texture;
    SurfacePtr surface = sprite.Rasterise(size);
    if (surface) e.texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    if (!e.texture) {
        Log::Error("Sprite '" + sprite.GetPath() + "' cannot be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e.texture;
}

void TextureCache::EndFrame()
{
    ++_frame;
    if (_frame % 60 != 0) return;
    std::erase_if(_entries, [&](const auto& item) {
        // Failures stay, so a broken sprite is reported once.
        const Entry& e = item.second;
        if (!e.texture || _frame - e.lastUsed < EVICT_AFTER_FRAMES) return false;
        SDL_DestroyTexture(e.texture);
        return true;
    });
}

void TextureCache::Clear()
{
    for (auto& [key, e] : _entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _entries.clear();
}

} // namespace engine
