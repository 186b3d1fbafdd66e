/*
 * Turns text into a map of one coverage byte a pixel and back into white pixels. Render makes a
 * temporary SDL surface, the constructor copies its alpha and takes a serial, and Write later
 * expands the bytes into a surface the caller supplies.
 */
#include "platform/ui/TextImage.h"

#include <SDL_ttf.h>

#include "platform/app/Log.h"

namespace engine {

namespace {
// Counts up and is never reset, so a painter's cache keyed by serial does not mistake a new text
// for an old one.
uint64_t nextSerial = 1;
} // namespace

TextImage::TextImage(const SDL_Surface& white) : _width(white.w), _height(white.h), _serial(nextSerial++)
{
    _coverage.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    const SDL_PixelFormat& f = *white.format;
    for (int y = 0; y < _height; ++y) {
        // Rows are stepped by the pitch, in bytes, since it may exceed width times four.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(white.pixels) + static_cast<ptrdiff_t>(y) * white.pitch);
        for (int x = 0; x < _width; ++x)
            _coverage[static_cast<size_t>(y) * _width + x] = static_cast<uint8_t>((row[x] & f.Amask) >> f.Ashift);
    }
}

bool TextImage::Write(SDL_Surface& into) const
{
    if (into.format->format != SDL_PIXELFORMAT_ARGB8888 || into.w != _width || into.h != _height) {
        SDL_SetError("text written into a surface of another size or format");
        return false;
    }
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into.pixels) + static_cast<ptrdiff_t>(y) * into.pitch);
        // A coverage of 128 becomes 0x80ffffff; colour comes later from the painter's tint.
        for (int x = 0; x < _width; ++x)
            row[x] = static_cast<Uint32>(_coverage[static_cast<size_t>(y) * _width + x]) << 24 | 0x00ffffffu;
    }
    return true;
}

std::unique_ptr<TextImage> TextImage::Render(TTF_Font* font, const std::string& text, int wrapWidth)
{
    if (!font || text.empty()) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(wrapWidth, 0)));
    // The constructor reads whole 32-bit pixels through the alpha mask without locking, so
    // surfaces that don't allow this are turned away first.
    if (!surface || surface->format->BytesPerPixel != 4 || !surface->format->Amask || SDL_MUSTLOCK(surface)) {
        Log::Warning(std::string("Text could not be rendered: ") + (surface ? "not 32-bit with alpha" : TTF_GetError()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto image = std::make_unique<TextImage>(*surface);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace engine
