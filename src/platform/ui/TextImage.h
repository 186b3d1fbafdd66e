#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A piece of text rendered once into pixels (white, coverage in alpha). Painters upload
// it as a texture and keep that while the text is drawn; the serial tells renderings apart.
class TextImage {
public:
    // Takes ownership of the surface.
    explicit TextImage(SDL_Surface* surface);
    ~TextImage();
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    // Null when the text is empty or SDL_ttf fails (logged). A wrap width of 0 breaks
    // lines only at line breaks; lines are aligned as the font's wrapped alignment says.
    static std::unique_ptr<TextImage> Render(TTF_Font* font, const std::string& text, int wrapWidth);

    SDL_Surface* GetSurface() const { return _surface; }
    uint64_t GetSerial() const { return _serial; }
    int GetWidth() const;
    int GetHeight() const;

private:
    SDL_Surface* _surface;
    uint64_t _serial;
};

} // namespace engine
