#pragma once
#include <SDL_rect.h>

struct SDL_Texture;

namespace engine {

// Where a sprite's pixels are: a texture, which it may share with other sprites, and the
// rectangle inside it.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    // Empty only for now: its pixels are being made off the frame.
    bool pending = false;

    explicit operator bool() const { return texture != nullptr; }
};

} // namespace engine
