#include "platform/render/TextureCache.h"

#include <SDL_image.h>

#include "platform/app/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

template <class Make>
const TextureCache::Entry& TextureCache::Find(std::string key, const std::string& failure, Make&& make)
{
    auto [it, added] = _entries.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUsed = _frame;
    if (!added) return e;
    SurfacePtr surface = make();
    if (surface) e.texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    if (!e.texture) {
        Log::Error(failure + SDL_GetError());
        return e;
    }
    e.width = surface->w;
    e.height = surface->h;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

TextureRegion TextureCache::Get(const Sprite& sprite, float pixelsPerUnit)
{
    std::shared_ptr<const SpriteAtlas> atlas = SpriteLibrary::GetAtlas();
    if (atlas != _atlas) {
        Clear();
        _atlas = std::move(atlas);
    }
    if (const SpriteAtlas::Placement* p = _atlas ? _atlas->Find(sprite.GetPath(), sprite.GetSourceHash(), pixelsPerUnit) : nullptr)
        if (SDL_Texture* page = GetPage(*p).texture) return {page, p->rect};
    const Entry& raster = GetRaster(sprite, sprite.GetRasterSize(pixelsPerUnit));
    if (!raster.texture) return {};
    return {raster.texture, {0, 0, raster.width, raster.height}};
}

const TextureCache::Entry& TextureCache::GetPage(const SpriteAtlas::Placement& placement)
{
    const SpriteAtlas::Page& page = _atlas->GetPage(placement.variant, placement.page);
    // On failure its sprites are drawn from their sources.
    const std::string name = page.file.string();
    return Find('@' + name, "Sprite atlas page " + name + " not loaded: ", [&] {
        SurfacePtr surface(IMG_Load(name.c_str())); if (surface)
        if (surface && (surface->w != page.width || surface->h != page.height)) {
            SDL_SetError("the page is %dx%d, not %dx%d", surface->w, surface->h, page.width, page.height);
            surface.reset();
        }
        return surface;
    });
}

const TextureCache::Entry& TextureCache::GetRaster(const Sprite& sprite, RasterSize size)
{
    std::string key = sprite.GetPath() + '#' + std::to_string(size.width) + 'x' + std::to_string(size.height);
    return Find(std::move(key), "Sprite '" + sprite.GetPath() + "' cannot be drawn: ", [&] { return sprite.Rasterise(size); });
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
