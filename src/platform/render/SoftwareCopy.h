#pragma once
#include <optional>

#include <SDL.h>

#include "platform/render/RenderContext.h"

namespace engine {

// Unturned copies shaped for SDL's software renderer, whose fast path is a plain blit: it
// scales and blends through scratch surfaces of the whole destination's size, and of a
// second one when the destination crosses the output's edge. Destinations are in output
// pixels; the software renderer truncates their position and size to whole pixels.
struct SoftwareCopy {
    SDL_FRect destination{};
    SDL_Rect source{};

    // Within a pixel of the source's size: drawn at that size, centred where it was, so
    // that it is blitted unscaled.
    static SoftwareCopy SnapToSource(const SDL_FRect& destination, const SDL_Rect& source);
    // Cut to the part that shows on the output, the source to whole texels and the
    // destination to match them (mirrored ones from the other end); the edges that were on
    // the output stay where they were. Nothing when no pixel shows.
    static std::optional<SoftwareCopy> ClipToOutput(const SDL_FRect& destination, const SDL_Rect& source, bool flipX,
                                                    bool flipY, PixelSize output);
};

} // namespace engine
