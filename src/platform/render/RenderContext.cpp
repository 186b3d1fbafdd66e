/*
 * Turns floating-point draw parameters into SDL calls on one renderer; a sprite is first resolved
 * to a texture region that suits its size on screen.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamped first, so 1.5 gives 255 instead of wrapping; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

void RenderContext::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const DrawParams& p) const
{
    if (!texture || p.color.a <= 0.0f) return;
    // SDL keeps both mods on the texture, so they are set for every draw; otherwise one sprite's
    // tint would carry over to the next.
    SDL_SetTextureColorMod(texture, Channel(p.color.r), Channel(p.color.g), Channel(p.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(p.color.a));
    int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, texture, source, &p.destination, p.angle, p.centre, static_cast<SDL_RendererFlip>(flip));
}

void RenderContext::DrawSprite(const Sprite& sprite, const DrawParams& p) const
{
    Vector2 size = sprite.GetSize();
    // The more demanding axis decides: a size of 2 by 1 drawn at 100 by 80 pixels gives max(50,
    // 80) = 80.
    float density = std::max(std::fabs(p.destination.w) / size.x, std::fabs(p.destination.h) / size.y);
    const TextureRegion region = _textures.Get(sprite, density);
    DrawTexture(region.texture, &region.source, p);
}

void RenderContext::FillRect(const SDL_FRect& rect, Color color) const
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(_renderer, &rect);
}

void RenderContext::Clear(Color color) const
{
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(_renderer);
}

} // namespace engine
