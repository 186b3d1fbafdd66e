/*
 * Renders a string with SDL_ttf into a surface that the resulting object owns and frees, and
 * numbers each object so that painters can key their textures by it.
 */
#include "platform/ui/TextImage.h"

#include <SDL_ttf.h>

#include "platform/app/Log.h"

namespace engine {

namespace {
// Only ever counts up, so a destroyed image's serial is not handed out again.
uint64_t nextSerial = 1;
} // namespace

TextImage::TextImage(SDL_Surface* surface) : _surface(surface), _serial(nextSerial++) {}

TextImage::~TextImage() { SDL_FreeSurface(_surface); }

int TextImage::GetWidth() const { return _surface->w; }
int TextImage::GetHeight() const { return _surface->h; }

std::unique_ptr<TextImage> TextImage::Render(TTF_Font* font, const std::string& text, int wrapWidth)
{
    if (!font || text.empty()) return nullptr;
    // A negative wrap width becomes 0, as the unsigned cast would turn -1 into 4294967295.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) {
        Log::Warning(std::string("Text could not be rendered: ") + TTF_GetError());
        return nullptr;
    }
    return std::make_unique<TextImage>(surface);
}

} // namespace engine
