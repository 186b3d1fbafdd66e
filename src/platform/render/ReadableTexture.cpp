/*
 * Turns pixels into a texture that blends as drawing expects, by one of two routes. Without
 * software rendering, the pixels go through a temporary surface from which SDL makes the texture.
 * With it, the callback writes straight into a locked streaming texture, whose alpha is then
 * checked to choose the blend mode. FromSurface joins the second route with a callback that
 * converts its surface's pixels.
 */
#include "platform/render/ReadableTexture.h"

#include "platform/render/PixelBlit.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

SDL_Texture* ReadableTexture::Make(SDL_Renderer* renderer, bool software, int width, int height,
                                   const std::function<bool(SDL_Surface&)>& fill)
{
    if (!software) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface || !fill(*surface)) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool filled = false, opaque = false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        // This surface borrows the locked pixels and owns none, so `fill` may write through it
        // only during the call. The alpha check must also come before the unlock, after which
        // `pixels` is no longer valid.
        SurfacePtr over(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
        filled = over && fill(*over);
        opaque = filled && PixelBlit::IsOpaque({static_cast<const uint8_t*>(pixels), pitch}, width, height);
        SDL_UnlockTexture(texture);
    }
    // A failed lock, wrapping surface or `fill` all end here, so a half-written texture is never
    // returned.
    if (!filled) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* ReadableTexture::FromSurface(SDL_Renderer* renderer, bool software, SDL_Surface& surface)
{
    if (!software) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, &surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
    return Make(renderer, true, surface.w, surface.h, [&](SDL_Surface& into) {
        return SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                                 into.format->format, into.pixels, into.pitch) == 0;
    });
}

} // namespace engine
