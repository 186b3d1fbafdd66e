/*
 * Hands out SDL_ttf fonts from one shared map keyed by face and pixel size, opening each on first
 * request. Making room closes every open font, so callers must ask again for each use instead of
 * keeping the pointer.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/app/Log.h"
#include "platform/assets/Resources.h"

namespace engine {

namespace {
struct OpenFonts {
    ~OpenFonts() { CloseAll(); }
    void CloseAll()
    {
        // Closing after someone else shut SDL_ttf down would touch freed memory.
        if (TTF_WasInit())
            for (auto& [key, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool reported[2] = {false, false};
};

OpenFonts& Fonts()
{
    static OpenFonts fonts;
    return fonts;
}
} // namespace

TTF_Font* FontLibrary::Get(bool bold, int pixelSize)
{
    OpenFonts& open = Fonts();
    // Clamped before the lookup, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (auto it = open.fonts.find({bold, pixelSize}); it != open.fonts.end()) return it->second;

    const char* resource = bold ? BOLD_FONT : REGULAR_FONT;
    auto fail = [&](const std::string& why) -> TTF_Font* {
        // Only the message is limited to once per face; a failed font is not stored, so the next
        // call tries again.
        if (!open.reported[bold]) Log::Error(std::string("Font '") + resource + "' not available: " + why);
        open.reported[bold] = true;
        return nullptr;
    };
    if (!TTF_WasInit() && TTF_Init() != 0) return fail(TTF_GetError());
    auto file = Resources::FindFile(resource, {".ttf"});
    if (!file) return fail("no such file");
    // With 32 fonts open, the next new size closes them all first.
    if (static_cast<int>(open.fonts.size()) >= MAX_OPEN_FONTS) open.CloseAll();
    TTF_Font* font = TTF_OpenFont(file->string().c_str(), pixelSize);
    if (!font) return fail(TTF_GetError());
    open.fonts[{bold, pixelSize}] = font;
    return font;
}

} // namespace engine
