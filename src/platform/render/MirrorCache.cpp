#include "platform/render/MirrorCache.h"

namespace engine {

MirrorCache::~MirrorCache()
{
    for (auto& [id, copies] : _copies)
        for (Copy& c : copies)
            if (c.mirror) SDL_DestroyTexture(c.mirror);
}

size_t MirrorCache::GetCount() const
{
    size_t count = 0;
    for (auto& [id, copies] : _copies) count += copies.size();
    return count;
}

SDL_Texture* MirrorCache::Get(SDL_Texture* texture, const SDL_Rect& part, bool flipX, bool flipY)
{
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (!texture || !flip || part.w <= 0 || part.h <= 0) return nullptr;
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    auto found = id ? _copies.find(id) : _copies.end();
    if (found == _copies.end()) {
        id = _nextId++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(id));
        found = _copies.try_emplace(id).first;
    }
    for (Copy& c : found->second) {
        if (c.flip == flip && SDL_RectEquals(&c.part, &part)) {
            c.lastUsed = _frame;
            return c.mirror;
        }
    }
    // A failure is kept too, so it is not retried every frame.
    SDL_Texture* mirror = Make(texture, part, flip);
    found->second.push_back({part, flip, mirror, _frame});
    return mirror;
}

SDL_Texture* MirrorCache::Make(SDL_Texture* texture, const SDL_Rect& part, int flip) const
{
    Uint32 format = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_Texture* mirror = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!mirror) return nullptr;
    // A plain copy of the pixels, alpha included, whatever the texture's tint.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    const SDL_Rect whole{0, 0, part.w, part.h};
    bool made = SDL_SetRenderTarget(_renderer, mirror) == 0 &&
                SDL_RenderCopyEx(_renderer, texture, &part, &whole, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!made) {
        SDL_DestroyTexture(mirror);
        return nullptr;
    }
    SDL_SetTextureBlendMode(mirror, blend);
    SDL_SetTextureScaleMode(mirror, scale);
    return mirror;
}

void MirrorCache::EndFrame()
{
    ++_frame;
    if (_frame % 60 != 0) return;
    for (auto it = _copies.begin(); it != _copies.end();) {
        std::erase_if(it->second, [&](const Copy& c) {
            if (_frame - c.lastUsed < EVICT_AFTER_FRAMES) return false;
            if (c.mirror) SDL_DestroyTexture(c.mirror);
            return true;
        });
        it = it->second.empty() ? _copies.erase(it) : std::next(it);
    }
}

} // namespace engine
