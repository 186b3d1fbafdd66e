#pragma once
#include <SDL.h>

#include "platform/render/PixelBlit.h"

namespace engine {

// The pixels of a part of a texture that software drawing can read, locked while this
// lives: the software renderer hands out a streaming ARGB8888 texture's own pixels when it
// is locked (ReadableTexture makes them so). Empty for any other texture, or a part that
// does not lie within it.
class LockedPart {
public:
    LockedPart(SDL_Texture* texture, const SDL_Rect& part);
    ~LockedPart();
    LockedPart(const LockedPart&) = delete;
    LockedPart& operator=(const LockedPart&) = delete;

    explicit operator bool() const { return _rows.pixels != nullptr; }
    ConstPixelRows Rows() const { return _rows; }
    // Drawn blended (else stored), and smoothed when scaled or turned (else nearest).
    bool Blends() const { return _blends; }
    bool Smooth() const { return _smooth; }

private:
    SDL_Texture* _texture;
    ConstPixelRows _rows;
    bool _blends = false;
    bool _smooth = true;
};

} // namespace engine
