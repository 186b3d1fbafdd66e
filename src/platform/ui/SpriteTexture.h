#pragma once
#include <SDL_rect.h>

struct SDL_Texture;

namespace engine {

// A sprite as the canvas draws it: the texture that holds it and its pixels in there.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    SDL_Rect region{};
};

} // namespace engine
