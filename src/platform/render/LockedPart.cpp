/*
 * Locks part of a texture for reading in the constructor and unlocks it in the destructor; a check
 * that fails leaves the object empty, with nothing to unlock.
 */
#include "platform/render/LockedPart.h"

namespace engine {

LockedPart::LockedPart(SDL_Texture* texture, const SDL_Rect& part) : _texture(texture)
{
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    // Only blend and none pass, since a single flag has to express the mode. Subtracting in the
    // bounds tests, as in width - part.w, avoids overflow from a large part.x.
    if (!texture || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) || part.x < 0 || part.y < 0 || part.w <= 0 ||
        part.h <= 0 || part.x > width - part.w || part.y > height - part.h)
        return;
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, &part, &pixels, &_rows.pitch) != 0) return;
    _rows.pixels = static_cast<const uint8_t*>(pixels);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    _blends = mode == SDL_BLENDMODE_BLEND;
    _smooth = scale != SDL_ScaleModeNearest;
}

LockedPart::~LockedPart()
{
    if (_rows.pixels) SDL_UnlockTexture(_texture);
}

} // namespace engine
