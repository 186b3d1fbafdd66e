/*
 * Backs a software renderer with a 32-bit surface in memory, and destroys the renderer in the
 * destructor body because the surface, a member, is freed right after it.
 */
#include "platform/render/OffscreenBackend.h"

#include <stdexcept>
#include <string>

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height)
{
    // Checked before anything is allocated: a side of 8192 passes, 0 and 8193 throw.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        throw std::runtime_error("offscreen size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface.get());
    if (!renderer) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    AttachRenderer(renderer);
}

OffscreenBackend::~OffscreenBackend() { DestroyRenderer(); }

} // namespace engine
