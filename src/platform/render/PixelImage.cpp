/*
 * Keeps pictures as packed RGBA bytes and moves them to and from files; loading goes through SDL
 * surfaces, whose rows may carry padding, so pixels are copied row by row.
 */
#include "platform/render/PixelImage.h"

#include <SDL_image.h>

#include "platform/app/ScreenCapture.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

std::array<uint8_t, 4> PixelImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92; the cast makes the
    // whole sum size_t.
    size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool PixelImage::SavePng(const std::filesystem::path& file, std::string* error) const
{
    return ScreenCapture::SavePng(file, width, height, rgba, error);
}

std::optional<PixelImage> PixelImage::LoadPng(const std::filesystem::path& file)
{
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return std::nullopt;
    // RGBA32 means red, green, blue, alpha in memory order on any endianness, which is what
    // GetPixel indexes.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < image.height; ++y)
        SDL_memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                   static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                   static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(converted.get());
    return image;
}

} // namespace engine
