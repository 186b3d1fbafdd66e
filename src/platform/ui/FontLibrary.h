#pragma once

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The two faces of the bundled font, opened per pixel size on first use and kept.
class FontLibrary {
public:
    static constexpr const char* REGULAR_FONT = "Fonts/DejaVuSans";
    static constexpr const char* BOLD_FONT = "Fonts/DejaVuSans-Bold";
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;
    // Open fonts beyond this are all closed and opened again as needed.
    static constexpr int MAX_OPEN_FONTS = 32;

    // The size is clamped to the limits above. Null (logged once per face) when SDL_ttf
    // cannot start or the font file is missing or unreadable.
    static TTF_Font* Get(bool bold, int pixelSize);
};

} // namespace engine
