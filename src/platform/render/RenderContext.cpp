#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LockedPart.h"
#include "platform/render/PixelBlit.h"
#include "platform/render/SoftwareCopy.h"
#include "platform/render/TurnedBlit.h"

namespace engine {

namespace {
// Clamped first, so 1.5 gives 255 instead of wrapping; 0.5 gives 127.5, which rounds to 128.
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
    if (source) part = *source;
    else if (_software) SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h);
    bool flipX = p.flipX, flipY = p.flipY;
    float angle = p.angle;
    // Turned in software: a steady sprite from a kept copy (an unturned copy is quicker),
    // else straight into the frame; the renderer's own turn goes through scratch surfaces.
    if (_software && angle != 0.0f && p.steady && _mirrors) {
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
    if (_software && angle != 0.0f && CopyTurnedIntoFrame(texture, part, p)) {
        _stats.CountDraw(texture);
        return;
    }
    if (_software && angle == 0.0f) {
        SoftwareCopy copy = SoftwareCopy::SnapToSource(destination, part);
        std::optional<SoftwareCopy> shown = SoftwareCopy::ClipToOutput(copy.destination, copy.source, flipX, flipY, _outputSize);
        if (!shown) return;
        if (CopyIntoFrame(texture, shown->source, shown->destination, p.color, flipX, flipY)) {
            _stats.CountDraw(texture);
            return;
        }
        // The renderer mirrors through scratch surfaces on every draw: a mirrored copy is kept.
        if (SDL_Texture* mirror = (flipX || flipY) && _mirrors ? _mirrors->Get(texture, part, flipX, flipY) : nullptr) {
            texture = mirror;
            part = {0, 0, part.w, part.h};
            flipX = flipY = false;
            copy = SoftwareCopy::SnapToSource(destination, part);
            shown = SoftwareCopy::ClipToOutput(copy.destination, copy.source, false, false, _outputSize);
            if (!shown) return;
        }
        destination = shown->destination;
        part = shown->source;
        source = &part;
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

bool RenderContext::FrameIsWritable() const
{
    // A window's surface may have no alpha (RGB888): the same layout, its fourth byte unused.
    const Uint32 format = _frame ? _frame->format->format : 0;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(_frame) ||
        SDL_GetRenderTarget(_renderer))
        return false;
    // What the renderer was asked to draw before must be in the frame first (a window's
    // renderer may keep its commands in a batch).
    return SDL_RenderFlush(_renderer) == 0;
}

namespace {
PixelBlit::Tint TintOf(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }
} // namespace

bool RenderContext::CopyIntoFrame(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& destination, Color color,
                                  bool flipX, bool flipY) const
{
    if (!FrameIsWritable()) return false;
    // Whole pixels, truncated, as the renderer places a copy.
    const SDL_Rect to{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                      static_cast<int>(destination.h)};
    // A scaled copy cut to whole texels may reach a pixel past the frame's edge.
    SDL_Rect shown{};
    const SDL_Rect frame{0, 0, _frame->w, _frame->h};
    const bool scaled = part.w != to.w || part.h != to.h;
    if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &frame, &shown) || (!scaled && !SDL_RectEquals(&shown, &to)))
        return false;
    const LockedPart locked(texture, part);
    if (!locked) return false;
    // Mirrored upside down: the rows from the bottom up.
    const ConstPixelRows rows = locked.Rows();
    const ConstPixelRows from{rows.pixels + (flipY ? static_cast<ptrdiff_t>(part.h - 1) * rows.pitch : 0), flipY ? -rows.pitch : rows.pitch};
    const PixelRows into{static_cast<uint8_t*>(_frame->pixels) + static_cast<ptrdiff_t>(shown.y) * _frame->pitch + shown.x * 4,
                         _frame->pitch};
    const PixelBlit::Tint tint = TintOf(color);
    const bool blend = locked.Blends() || tint.a < 255;
    const PixelBlit::Area area{shown.x - to.x, shown.y - to.y, shown.w, shown.h};
    if (!scaled) PixelBlit::Copy(from, into, to.w, to.h, tint, blend, flipX);
    else PixelBlit::CopyScaled(from, part.w, part.h, into, to.w, to.h, tint, blend, locked.Smooth(), flipX, &area);
    return true;
}

bool RenderContext::CopyTurnedIntoFrame(SDL_Texture* texture, const SDL_Rect& part, const DrawParams& p) const
{
    if (!FrameIsWritable()) return false;
    const LockedPart locked(texture, part);
    if (!locked) return false;
    const SDL_FRect& d = p.destination;
    const SDL_FPoint centre = p.centre ? *p.centre : SDL_FPoint{d.w * 0.5f, d.h * 0.5f};
    // The corner and size truncated to whole pixels, as the renderer places a turned copy.
    const TurnedBlit::Turn turn{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h),
                                p.angle, centre.x, centre.y, p.flipX, p.flipY, locked.Smooth()};
    if (turn.width <= 0 || turn.height <= 0) return true; // the renderer draws nothing either
    const PixelBlit::Tint tint = TintOf(p.color);
    return TurnedBlit::Copy(locked.Rows(), part.w, part.h, {static_cast<uint8_t*>(_frame->pixels), _frame->pitch}, _frame->w,
                            _frame->h, turn, tint, locked.Blends() || tint.a < 255);
}

TextureRegion RenderContext::GetSpriteTexture(const Sprite& sprite, const SDL_FRect& destination, bool exactSize) const
{
    Vector2 size = sprite.GetSize();
    float density = std::max(std::fabs(destination.w) / size.x, std::fabs(destination.h) / size.y);
    TextureRegion region = _textures.Get(sprite, density);
    if (!exactSize || !sprite.IsVector()) return region;
    auto side = [](float pixels) { return std::clamp(static_cast<int>(std::lround(std::fabs(pixels))), 1, Sprite::MAX_RASTER_SIDE); };
    const RasterSize drawn{side(destination.w), side(destination.h)};
    // A page within a few per cent of the drawn size serves, scaled: the difference is not
    // seen, and there is no raster to make and keep.
    auto near = [](int have, int want) { return std::abs(have - want) <= std::max(1.0f, want * DRAWN_SIZE_SLACK); };
    if (region && ((near(region.source.w, drawn.width) && near(region.source.h, drawn.height)) ||
                   !TextureCache::IsWorthRasterising(drawn)))
        return region;
    // Until the raster is made (off the frame, in a window), the page.
    TextureRegion exact = _textures.GetExact(sprite, drawn);
    return exact ? exact : region;
}

void RenderContext::DrawSprite(const Sprite& sprite, const DrawParams& p) const
{
    const TextureRegion region = GetSpriteTexture(sprite, p.destination);
    DrawTexture(region.texture, &region.source, p);
}

void RenderContext::FillRect(const SDL_FRect& rect, Color color) const
{
    _stats.CountDraw(nullptr);
    const Uint8 alpha = Channel(color.a);
    if (alpha == 0) return; // blends to nothing
    if (FrameIsWritable()) {
        // Whole pixels, truncated, as the renderer fills, cut to the frame.
        SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
        const SDL_Rect frame{0, 0, _frame->w, _frame->h};
        if (SDL_IntersectRect(&area, &frame, &area))
            PixelBlit::Fill({static_cast<uint8_t*>(_frame->pixels) + static_cast<ptrdiff_t>(area.y) * _frame->pitch + area.x * 4,
                             _frame->pitch},
                            area.w, area.h, {Channel(color.r), Channel(color.g), Channel(color.b), alpha});
        return;
    }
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
