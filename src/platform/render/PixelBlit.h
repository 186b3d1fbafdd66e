#pragma once
#include <cstdint>

namespace engine {

// Rows of 32-bit pixels (ARGB8888, as the software renderer keeps them), `pitch` bytes apart.
struct PixelRows {
    uint8_t* pixels = nullptr;
    int pitch = 0;
};
struct ConstPixelRows {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
};

// Unturned copies of pixel blocks for software drawing, done by the renderer's own
// rules: a tint multiplies each channel (alpha too), then the source goes over the
// destination by its alpha. Opaque runs are stored, not blended, and clear ones skipped;
// the blend works on four pixels at a time where SSE2 is there, else pixel by pixel.
struct PixelBlit {
    // Channel multipliers, 255 for none.
    struct Tint {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool IsNone() const { return (r & g & b & a) == 255; }
    };

    // A `width` x `height` block over the destination, one to one; `blend` false stores
    // the tinted source as it is, alpha included. `mirror` reverses each row (a negative
    // pitch turns the block upside down).
    static void Copy(ConstPixelRows source, PixelRows destination, int width, int height, Tint tint, bool blend,
                     bool mirror = false);
    // Pixels of a block, from its corner.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The source block of `sourceWidth` x `sourceHeight` drawn over `width` x `height`
    // destination pixels, as the renderer scales: `smooth`, mixed from the four nearest
    // source pixels, else from the nearest one. Only the `shown` part of the destination
    // block is drawn when given (the destination rows then start at its corner).
    static void CopyScaled(ConstPixelRows source, int sourceWidth, int sourceHeight, PixelRows destination, int width,
                           int height, Tint tint, bool blend, bool smooth, bool mirror = false, const Area* shown = nullptr);
    // One row of `n` source pixels over the destination's, tinted and blended as Copy does.
    static void CopyRow(const uint32_t* source, uint32_t* destination, int n, Tint tint, bool blend);
    // A `width` x `height` block filled with one colour, blended by its alpha.
    static void Fill(PixelRows destination, int width, int height, Tint colour);
    // Whether every pixel of the block has full alpha.
    static bool IsOpaque(ConstPixelRows source, int width, int height);
};

} // namespace engine
