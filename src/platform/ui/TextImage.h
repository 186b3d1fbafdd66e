#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A piece of text rendered once into pixels: white, so only its coverage is kept, a byte a
// pixel (a quarter of the rendered image). Painters upload it as a texture and keep that
// while the text is drawn; the serial tells renderings apart.
class TextImage {
public:
    // Keeps the alpha of a rendering in white (SDL_ttf's blended output, any 32-bit format).
    explicit TextImage(const SDL_Surface& white);
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    // Null when the text is empty or SDL_ttf fails (logged). A wrap width of 0 breaks
    // lines only at line breaks; lines are aligned as the font's wrapped alignment says.
    static std::unique_ptr<TextImage> Render(TTF_Font* font, const std::string& text, int wrapWidth);

    // Writes the text, white with its coverage in alpha, into an ARGB8888 surface of its size.
    bool Write(SDL_Surface& into) const;
    uint64_t GetSerial() const { return _serial; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

private:
    std::vector<uint8_t> _coverage;
    int _width = 0;
    int _height = 0;
    uint64_t _serial;
};

} // namespace engine
