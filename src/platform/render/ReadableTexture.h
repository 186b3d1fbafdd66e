#pragma once
#include <functional>

#include <SDL.h>

namespace engine {

// Textures made for drawing: in software, streaming ARGB8888 textures, whose own pixels
// the software renderer hands out when locked, so that unturned copies can be written
// straight into the frame (RenderContext) and a page is never held twice; opaque ones
// are marked to be copied without blending. Otherwise a texture made from a surface.
struct ReadableTexture {
    // A `width` x `height` texture whose pixels `fill` writes through an ARGB8888 surface;
    // null, SDL_GetError saying why, when it cannot be made or `fill` fails.
    static SDL_Texture* Make(SDL_Renderer* renderer, bool software, int width, int height,
                             const std::function<bool(SDL_Surface&)>& fill);
    // The same for a copy of `surface`'s pixels.
    static SDL_Texture* FromSurface(SDL_Renderer* renderer, bool software, SDL_Surface& surface);
};

} // namespace engine
