#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBlit.h"
#include "platform/render/SoftwareCopy.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

bool RenderContext::RendersInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void RenderContext::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const DrawParams& p) const
{
    if (!texture || p.color.a <= 0.0f) return;
    SDL_FRect destination = p.destination;
    SDL_Rect part{};
    if (source) {
        part = *source;
    } else if (_software && p.angle == 0.0f) {
        SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h);
    }
    bool flipX = p.flipX, flipY = p.flipY;
    float angle = p.angle;
    if (_software && angle != 0.0f && p.steady && _mirrors) {
        if (!source) SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h);
        // Where the renderer puts it: whole pixels, truncated.
        const SDL_Point corner{static_cast<int>(destination.x), static_cast<int>(destination.y)};
        const SDL_Point size{static_cast<int>(destination.w), static_cast<int>(destination.h)};
        const SDL_FPoint centre = p.centre ? *p.centre : SDL_FPoint{destination.w * 0.5f, destination.h * 0.5f};
        MirrorCache::Turned turned = _mirrors->GetTurned(texture, part, size, angle, centre, flipX, flipY);
        int w = 0, h = 0;
        if (turned.texture && SDL_QueryTexture(turned.texture, nullptr, nullptr, &w, &h) == 0) {
            texture = turned.texture;
            part = {0, 0, w, h};
            destination = {static_cast<float>(corner.x + turned.offset.x), static_cast<float>(corner.y + turned.offset.y),
                           static_cast<float>(w), static_cast<float>(h)};
            angle = 0.0f;
            flipX = flipY = false;
        }
    }
    if (_software && angle == 0.0f) {
        if (SDL_Texture* mirror = (flipX || flipY) && _mirrors ? _mirrors->Get(texture, part, flipX, flipY) : nullptr) {
            texture = mirror;
            part = {0, 0, part.w, part.h};
            flipX = flipY = false;
        }
        SoftwareCopy copy = SoftwareCopy::SnapToSource(destination, part);
        std::optional<SoftwareCopy> shown = SoftwareCopy::ClipToOutput(copy.destination, copy.source, flipX, flipY, _outputSize);
        if (!shown) return;
        destination = shown->destination;
        part = shown->source;
        source = &part;
        if (CopyIntoFrame(texture, part, destination, p.color)) {
            _stats.CountDraw(texture);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, Channel(p.color.r), Channel(p.color.g), Channel(p.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(p.color.a));
    // An opaque texture is copied without blending, unless drawn see-through.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    const bool seeThrough = p.color.a < 1.0f && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
    if (seeThrough) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _stats.CountDraw(texture);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The software renderer turns and mirrors through scratch surfaces: only when needed.
    if (angle == 0.0f && !flip) SDL_RenderCopyF(_renderer, texture, source, &destination);
    else SDL_RenderCopyExF(_renderer, texture, source, &destination, angle, p.centre, static_cast<SDL_RendererFlip>(flip));
    if (seeThrough) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

bool RenderContext::CopyIntoFrame(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& destination, Color color) const
{
    if (!_frame || _frame->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(_frame) || SDL_GetRenderTarget(_renderer))
        return false;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    // The software renderer hands out a streaming texture's own pixels when it is locked
    // (TextureCache and MirrorCache make theirs so); others are left to the renderer.
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
        return false;
    // Whole pixels, truncated, as the renderer places a copy.
    const SDL_Rect to{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                      static_cast<int>(destination.h)};
    if (to.w <= 0 || to.h <= 0 || to.x < 0 || to.y < 0 || to.x > _frame->w - to.w || to.y > _frame->h - to.h ||
        part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x > width - part.w || part.y > height - part.h)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &part, &pixels, &pitch) != 0) return false;
    const ConstPixelRows from{static_cast<const uint8_t*>(pixels), pitch};
    const PixelRows into{static_cast<uint8_t*>(_frame->pixels) + static_cast<ptrdiff_t>(to.y) * _frame->pitch + to.x * 4,
                         _frame->pitch};
    const PixelBlit::Tint tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const bool blend = mode == SDL_BLENDMODE_BLEND || tint.a < 255;
    if (part.w == to.w && part.h == to.h) PixelBlit::Copy(from, into, to.w, to.h, tint, blend);
    else {
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(texture, &scale);
        PixelBlit::CopyScaled(from, part.w, part.h, into, to.w, to.h, tint, blend, scale != SDL_ScaleModeNearest);
    }
    SDL_UnlockTexture(texture);
    return true;
}

TextureRegion RenderContext::GetSpriteTexture(const Sprite& sprite, const SDL_FRect& destination, bool exactSize) const
{
    Vector2 size = sprite.GetSize();
    float density = std::max(std::fabs(destination.w) / size.x, std::fabs(destination.h) / size.y);
    TextureRegion region = _textures.Get(sprite, density);
    if (!exactSize || !sprite.IsVector()) return region;
    auto side = [](float pixels) { return std::clamp(static_cast<int>(std::lround(std::fabs(pixels))), 1, Sprite::MAX_RASTER_SIDE); };
    const RasterSize drawn{side(destination.w), side(destination.h)};
    // A page of the drawn density already blits unscaled.
    if (region && std::abs(region.source.w - drawn.width) <= 1 && std::abs(region.source.h - drawn.height) <= 1) return region;
    return _textures.GetExact(sprite, drawn);
}

void RenderContext::DrawSprite(const Sprite& sprite, const DrawParams& p) const
{
    const TextureRegion region = GetSpriteTexture(sprite, p.destination);
    DrawTexture(region.texture, &region.source, p);
}

void RenderContext::FillRect(const SDL_FRect& rect, Color color) const
{
    _stats.CountDraw(nullptr);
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
