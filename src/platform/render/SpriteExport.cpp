/*
 * Rasterises a sprite at its own pixels per unit and saves it as PNG; if either step fails, SDL's
 * last error text goes to the caller.
 */
#include "platform/render/SpriteExport.h"

#include "platform/render/Sprite.h"

#include <SDL_image.h>

namespace engine {

bool SpriteExport::SavePng(const Sprite& sprite, const std::filesystem::path& file, std::string* error)
{
    const SurfacePtr surface = sprite.Rasterise(sprite.GetRasterSize(sprite.GetPixelsPerUnit()));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
