/*
 * Holds PixelBlit's copies, fills, scaled copies and opacity check against results worked out
 * another way: floating-point arithmetic for blending, SDL's own stretch for scaling, and a full
 * copy for a partial one. Pixels are 32-bit words with alpha in the top byte, made from fixed
 * seeds so that each run sees the same data. Blending overwrites its destination, so the tests
 * that blend over random pixels keep or rebuild the old ones to compute what should come out.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/render/PixelBlit.h"
#include "platform/render/SurfacePtr.h"

using engine::PixelBlit;

namespace {

using Argb = std::array<double, 4>; // a, r, g, b in 0..255

// Shifts bind tighter than &, so each channel is moved down before it is masked: 0xff102030 gives
// {255, 16, 32, 48}.
Argb Split(uint32_t p) { return {double(p >> 24), double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)}; }

// The renderer's rule, in exact arithmetic: the tint multiplies, then source over destination.
Argb Expected(uint32_t source, uint32_t destination, PixelBlit::Tint t, bool blend)
{
    Argb s = Split(source), d = Split(destination);
    const double tint[4] = {double(t.a), double(t.r), double(t.g), double(t.b)};
    // Alpha is tinted along with the colours, so the blend below uses the tinted alpha: an opaque
    // source under a tint alpha of 100 covers 100/255 of the destination.
    for (int i = 0; i < 4; ++i) s[i] = s[i] * tint[i] / 255.0;
    if (!blend) return s;
    const double a = s[0] / 255.0;
    // Colours are not premultiplied, so they are weighted by a here; the alpha channel adds s[0]
    // unweighted, as it is the coverage itself.
    return {s[0] + d[0] * (1 - a), s[1] * a + d[1] * (1 - a), s[2] * a + d[2] * (1 - a), s[3] * a + d[3] * (1 - a)};
}

void ExpectNear(uint32_t actual, const Argb& expected, const char* what, int at)
{
    const Argb a = Split(actual);
    // The expected values are not rounded, so a whole step is allowed for the blit's integer
    // result.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], expected[i], 1.0) << what << " pixel " << at << " channel " << i;
}

std::vector<uint32_t> RandomPixels(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(n);
    // Every fourth pixel opaque and every fourth clear, so the runs of four the blend skips
    // or stores whole come up next to mixed ones.
    for (size_t i = 0; i < n; ++i) {
        // In each 24 pixels, 0 to 3 are made opaque and 12 to 15 clear; the others keep a random
        // alpha. Clear pixels keep their random colour bits, so a blend that let them through
        // would show.
        uint32_t p = random();
        if (i % 8 < 4 && (i / 8) % 3 == 0) p |= 0xff000000u;
        if (i % 8 >= 4 && (i / 8) % 3 == 1) p &= 0x00ffffffu;
        pixels[i] = p;
    }
    return pixels;
}

// Widths from 1 to 13 take the four-at-a-time path, its tail and the pixel-by-pixel one.
TEST(PixelBlit, CopiesBlendTintAndStoreByTheRenderersRule)
{
    struct Case {
        const char* what;
        PixelBlit::Tint tint;
        bool blend;
    };
    for (const Case& c : {Case{"blended", {}, true}, Case{"tinted and blended", {255, 128, 0, 200}, true},
                          Case{"see-through", {255, 255, 255, 100}, true}, Case{"stored", {}, false},
                          Case{"tinted, stored", {40, 255, 90, 255}, false}}) {
        for (int width = 1; width <= 13; ++width) {
            const int height = 3;
            // Source seeds run from 8 to 20 and destination seeds from 100 to 112, so the two
            // never hold the same sequence.
            const std::vector<uint32_t> source = RandomPixels(size_t(width) * height, 7 + width);
            std::vector<uint32_t> destination = RandomPixels(size_t(width) * height, 99 + width);
            const std::vector<uint32_t> before = destination;
            PixelBlit::Copy({reinterpret_cast<const uint8_t*>(source.data()), width * 4},
                            {reinterpret_cast<uint8_t*>(destination.data()), width * 4}, width, height, c.tint, c.blend);
            for (size_t i = 0; i < source.size(); ++i)
                ExpectNear(destination[i], Expected(source[i], before[i], c.tint, c.blend), c.what, int(i));
        }
    }
}

TEST(PixelBlit, FillsBlendTheColour)
{
    std::vector<uint32_t> destination = RandomPixels(7 * 2, 3);
    const std::vector<uint32_t> before = destination;
    const PixelBlit::Tint colour{90, 200, 10, 50};
    PixelBlit::Fill({reinterpret_cast<uint8_t*>(destination.data()), 7 * 4}, 7, 2, colour);
    // Tint lists red, green, blue, alpha, while the pixel has alpha first: 50, 90, 200, 10 are
    // 0x32, 0x5a, 0xc8, 0x0a.
    const uint32_t solid = 0x325ac80au; // the colour as a pixel, blended at its own alpha
    for (size_t i = 0; i < destination.size(); ++i) ExpectNear(destination[i], Expected(solid, before[i], {}, true), "fill", int(i));
}

// Scaled copies match the renderer's own stretch of an opaque picture (linear and
// nearest), shrunk and enlarged, to a step of rounding.
TEST(PixelBlit, ScaledCopiesSampleAsTheRendererStretches)
{
    const int w = 37, h = 23;
    std::vector<uint32_t> source = RandomPixels(size_t(w) * h, 5);
    // SDL's stretch does not blend but the copy below does, so the two can only agree on opaque
    // pixels.
    for (uint32_t& p : source) p |= 0xff000000u;
    // The surface borrows the vector's memory instead of copying it, so the vector has to outlive
    // it.
    engine::SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(source.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(from);
    // The sizes shrink both ways, enlarge both ways, and drop a single column with the height
    // unchanged.
    for (const bool smooth : {true, false})
        for (const auto [tw, th] : {std::pair{20, 15}, std::pair{53, 31}, std::pair{36, 23}}) {
            engine::SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_Rect all{0, 0, tw, th};
            ASSERT_EQ(smooth ? SDL_SoftStretchLinear(from.get(), nullptr, expected.get(), &all)
                             : SDL_SoftStretch(from.get(), nullptr, expected.get(), &all),
                      0);
            std::vector<uint32_t> actual(size_t(tw) * th);
            PixelBlit::CopyScaled({reinterpret_cast<const uint8_t*>(source.data()), w * 4}, w, h,
                                  {reinterpret_cast<uint8_t*>(actual.data()), tw * 4}, tw, th, {}, true, smooth);
            int worst = 0;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    // The pitch counts bytes and may be more than tw * 4, so the row is found on a
                    // byte pointer before the cast; the actual pixels are packed without gaps.
                    const uint32_t e = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(expected->pixels) + y * expected->pitch)[x];
                    const Argb a = Split(actual[size_t(y) * tw + x]), b = Split(e);
                    for (int i = 0; i < 4; ++i) worst = std::max(worst, int(std::fabs(a[i] - b[i])));
                }
            // Only the largest difference over the picture is checked, so a mismatch gives one
            // message per size instead of one per pixel.
            EXPECT_LE(worst, 3) << (smooth ? "linear " : "nearest ") << tw << "x" << th;
        }
}

// A block reaching past the frame's edge is drawn in part: that part as the whole draws it.
TEST(PixelBlit, AShownPartOfAScaledCopyIsThatPartOfTheWhole)
{
    const int w = 19, h = 13, tw = 31, th = 22;
    const std::vector<uint32_t> source = RandomPixels(size_t(w) * h, 11);
    // Columns 3 to 26 and rows 5 to 13 of the 31 x 22 result, which leaves a border on all four
    // sides to check for stray writes.
    const PixelBlit::Area shown{3, 5, 24, 9};
    for (const bool smooth : {true, false})
        for (const bool mirror : {false, true}) {
            // Both targets start from the same noise: blending then gives equal pixels inside the
            // area, and any write outside it is noticed.
            const std::vector<uint32_t> before = RandomPixels(size_t(tw) * th, 12);
            std::vector<uint32_t> whole = before, part = before;
            PixelBlit::CopyScaled({reinterpret_cast<const uint8_t*>(source.data()), w * 4}, w, h,
                                  {reinterpret_cast<uint8_t*>(whole.data()), tw * 4}, tw, th, {}, true, smooth, mirror);
            // The destination pointer is the first shown pixel, 5 * 31 + 3 = 158 pixels in, while
            // the stride and the target size stay those of the whole picture.
            PixelBlit::CopyScaled({reinterpret_cast<const uint8_t*>(source.data()), w * 4}, w, h,
                                  {reinterpret_cast<uint8_t*>(part.data() + shown.y * tw + shown.x), tw * 4}, tw, th, {}, true,
                                  smooth, mirror, &shown);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const bool inside = x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height;
                    EXPECT_EQ(part[size_t(y) * tw + x], inside ? whole[size_t(y) * tw + x] : before[size_t(y) * tw + x])
                        << (smooth ? "linear" : "nearest") << (mirror ? ", mirrored" : "") << " at " << x << ", " << y;
                }
        }
}

TEST(PixelBlit, OpaqueOnlyWhenEveryPixelIs)
{
    std::vector<uint32_t> pixels(5 * 3, 0xff102030u);
    const engine::ConstPixelRows rows{reinterpret_cast<const uint8_t*>(pixels.data()), 5 * 4};
    EXPECT_TRUE(PixelBlit::IsOpaque(rows, 5, 3));
    // Pixel 13 is column 3 of the third row, and its alpha is one step short of opaque. A height
    // of 2 covers only pixels 0 to 9 and so misses it.
    pixels[13] = 0xfe102030u;
    EXPECT_FALSE(PixelBlit::IsOpaque(rows, 5, 3));
    EXPECT_TRUE(PixelBlit::IsOpaque(rows, 5, 2)); // the rows looked at
}

} // namespace
