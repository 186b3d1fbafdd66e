#pragma once
#include <memory>

#include <SDL.h>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// An SDL surface that frees itself.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace engine
