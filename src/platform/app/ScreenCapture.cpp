#include "platform/app/ScreenCapture.h"

#include <SDL_image.h>

namespace engine {

namespace {
bool Fail(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return false;
}
} // namespace

bool ScreenCapture::SavePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
    std::string* error)
{
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return Fail(error, "invalid image size " + std::to_string(width) + "x" + std::to_string(height));
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Fail(error, "pixel buffer does not match the image size");
    // SDL only reads the pixels here, whatever the pointer's type says.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(error, SDL_GetError());
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) return Fail(error, "cannot write " + file.string() + ": " + SDL_GetError());
    return true;
}

} // namespace engine
