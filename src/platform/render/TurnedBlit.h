#pragma once
#include "platform/render/PixelBlit.h"

namespace engine {

// Turned copies for software drawing, written straight into the destination: each pixel
// of the turned destination's box is mapped back into the source and mixed from its four
// nearest source pixels, then tinted and blended as an unturned copy is (PixelBlit).
// Pixels that map outside the source's outer pixel centres stay untouched, as in the
// renderer's own turned copy, so the two agree up to rounding.
struct TurnedBlit {
    // The unturned destination, in destination pixels: its corner, its size (the source
    // is scaled to it), its clockwise turn in degrees about `centreX`, `centreY` (from the
    // corner), its mirroring, applied before the turn, and its sampling: `smooth` mixes
    // the four nearest source pixels, else the one the sample falls in is taken.
    struct Turn {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        double angle = 0.0;
        float centreX = 0.0f;
        float centreY = 0.0f;
        bool flipX = false;
        bool flipY = false;
        bool smooth = true;
    };
    // Largest side of a source or an unturned destination it draws; larger ones are left
    // to the renderer (16.16 fixed point has room for them).
    static constexpr int MAX_SIDE = 16384;

    // Draws the `sourceWidth` x `sourceHeight` source into a destination of
    // `destinationWidth` x `destinationHeight` pixels, cut to it; false (nothing drawn)
    // when a size is out of range.
    static bool Copy(ConstPixelRows source, int sourceWidth, int sourceHeight, PixelRows destination, int destinationWidth,
                     int destinationHeight, const Turn& turn, PixelBlit::Tint tint, bool blend);
};

} // namespace engine
