#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/render/TurnedBlit.h"
#include "platform/render/SurfacePtr.h"

namespace turned_blit_test {
namespace {

using engine::PixelBlit;
using engine::TurnedBlit;

constexpr int FRAME_W = 96, FRAME_H = 80;

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    engine::ConstPixelRows Rows() const { return {reinterpret_cast<const uint8_t*>(pixels.data()), width * 4}; }
};

// Smooth colours and alpha inside a clear margin, as sprites are drawn, with hard-edged
// checks so that a misplaced sample shows (`checked`); `opaque` fills the margin too.
Image Sprite(int width, int height, bool opaque, bool checked = true)
{
    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool margin = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // Unchecked, the margin fades in.
            const int inset = std::min({x, y, width - 1 - x, height - 1 - y});
            const uint32_t a = opaque ? 255 : !checked ? std::min(255, inset * 50) : margin ? 0 : 120 + (x * 135) / width;
            const uint32_t r = (x * 255) / width, g = (y * 255) / height, b = !checked ? 128 : (x / 4 + y / 4) % 2 ? 230 : 20;
            image.pixels[size_t(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return image;
}

Image Background()
{
    Image frame{FRAME_W, FRAME_H, std::vector<uint32_t>(size_t(FRAME_W) * FRAME_H)};
    std::mt19937 random(3);
    for (uint32_t& p : frame.pixels) p = 0xff000000u | (random() & 0x7f7f7fu);
    return frame;
}

// Mirrored in place: the renderer's own turn mirrors its samples a pixel off, so mirrored
// cases are held against its turn of the mirrored picture.
Image Mirrored(const Image& image, bool flipX, bool flipY)
{
    Image out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.pixels[size_t(y) * image.width + x] = image.At(flipX ? image.width - 1 - x : x, flipY ? image.height - 1 - y : y);
    return out;
}

// What the software renderer draws for the same turn over the same frame.
Image RendererTurn(const Image& sprite, const TurnedBlit::Turn& turn, PixelBlit::Tint tint)
{
    Image frame = Background();
    engine::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), FRAME_W, FRAME_H, 32, FRAME_W * 4, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sprite.width, sprite.height);
    EXPECT_TRUE(renderer && texture) << SDL_GetError();
    if (!texture) return frame;
    const Image drawn = Mirrored(sprite, turn.flipX, turn.flipY);
    SDL_UpdateTexture(texture, nullptr, drawn.pixels.data(), sprite.width * 4);
    // Opaque pixels blend to themselves; the renderer's unblended turn clears a ring of
    // pixels just outside the picture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_FRect to{float(turn.x), float(turn.y), float(turn.width), float(turn.height)};
    const SDL_FPoint centre{turn.centreX, turn.centreY};
    EXPECT_EQ(SDL_RenderCopyExF(renderer, texture, nullptr, &to, turn.angle, &centre, SDL_FLIP_NONE), 0) << SDL_GetError();
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return frame;
}

Image OwnTurn(const Image& sprite, const TurnedBlit::Turn& turn, bool blend, PixelBlit::Tint tint)
{
    Image frame = Background();
    EXPECT_TRUE(TurnedBlit::Copy(sprite.Rows(), sprite.width, sprite.height,
                                 {reinterpret_cast<uint8_t*>(frame.pixels.data()), FRAME_W * 4}, FRAME_W, FRAME_H, turn, tint, blend));
    return frame;
}

struct Difference {
    int worst = 0;     // largest channel difference
    int far = 0;       // pixels off by more than a few steps
    double mean = 0.0; // channel difference over the frame
};


Difference Compare(const Image& a, const Image& b)
{
    Difference d;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int pixelWorst = 0;
        for (int shift : {0, 8, 16}) { // colours only: the frame's alpha is not shown
            const int delta = std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255));
            pixelWorst = std::max(pixelWorst, delta);
            d.mean += delta;
        }
        d.worst = std::max(d.worst, pixelWorst);
        d.far += pixelWorst > 6;
    }
    d.mean /= 3.0 * a.pixels.size();
    return d;
}

// Turned, scaled, mirrored, tinted, crossing the frame's edges: as the renderer turns,
// up to the rounding of its samples.
TEST(TurnedBlit, MatchesTheRenderersOwnTurn)
{
    struct Case {
        const char* what;
        int width, height;          // of the sprite
        TurnedBlit::Turn turn;
        bool opaque;
        PixelBlit::Tint tint;
    };
    const Case cases[] = {
        {"30 degrees", 40, 28, {20, 25, 40, 28, 30.0, 20.0f, 14.0f}, false, {}},
        {"-86.8 degrees, off centre", 33, 33, {30, 20, 33, 33, -86.84, 5.5f, 30.25f}, false, {}},
        {"208.8 degrees, tinted", 27, 41, {35, 18, 27, 41, 208.79, 13.5f, 20.5f}, false, {255, 200, 120, 60}},
        {"see-through", 40, 28, {20, 25, 40, 28, 145.0, 20.0f, 14.0f}, false, {255, 255, 255, 110}},
        {"opaque, stored", 36, 24, {28, 30, 36, 24, -35.0, 18.0f, 12.0f}, true, {}},
        {"enlarged", 24, 18, {20, 20, 44, 33, 50.0, 22.0f, 16.5f}, false, {}},
        {"shrunk", 60, 48, {25, 20, 42, 34, -20.0, 21.0f, 17.0f}, false, {}},
        {"mirrored across", 40, 28, {20, 25, 40, 28, 30.0, 20.0f, 14.0f, true, false}, false, {}},
        {"mirrored both ways", 33, 25, {30, 20, 33, 25, -120.0, 10.0f, 4.0f, true, true}, false, {}},
        {"off the top left", 40, 28, {-18, -12, 40, 28, 40.0, 20.0f, 14.0f}, false, {}},
        {"off the bottom right", 40, 28, {70, 62, 40, 28, -65.0, 20.0f, 14.0f}, false, {}},
        {"quarter turn", 30, 20, {30, 30, 30, 20, 90.0, 15.0f, 10.0f}, true, {}},
        {"half turn", 31, 21, {30, 30, 31, 21, 180.0, 15.5f, 10.5f}, false, {}},
        {"three quarters, mirrored", 30, 20, {30, 30, 30, 20, -90.0, 15.0f, 10.0f, false, true}, false, {}},
        {"tiny", 3, 2, {40, 40, 3, 2, 33.0, 1.5f, 1.0f}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The renderer scales before it turns, mixing its samples twice: sharp checks would
        // differ by that blur.
        const bool scaled = c.turn.width != c.width || c.turn.height != c.height;
        const Image sprite = Sprite(c.width, c.height, c.opaque, !scaled);
        const Image own = OwnTurn(sprite, c.turn, !c.opaque, c.tint);
        const Image theirs = RendererTurn(sprite, c.turn, c.tint);
        const Difference d = Compare(own, theirs);
        EXPECT_LE(d.worst, scaled ? 24 : 4);
        EXPECT_LE(d.mean, scaled ? 0.5 : 0.3);
        EXPECT_NE(Compare(own, Background()).far, 0) << "nothing drawn";
    }
}

// Quarter turns map pixel centres onto pixel centres: the sprite's pixels themselves.
TEST(TurnedBlit, QuarterTurnsMovePixelsUnmixed)
{
    const Image sprite = Sprite(6, 4, true);
    Image frame = Background();
    ASSERT_TRUE(TurnedBlit::Copy(sprite.Rows(), 6, 4, {reinterpret_cast<uint8_t*>(frame.pixels.data()), FRAME_W * 4}, FRAME_W,
                                 FRAME_H, {10, 10, 6, 4, 90.0, 3.0f, 2.0f}, {}, false));
    // Clockwise about (13, 12): the sprite's row 0 becomes the column at x 14, top down.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(frame.At(14, 9 + x), sprite.At(x, 0)) << x;
    for (int y = 0; y < 4; ++y) EXPECT_EQ(frame.At(14 - y, 9), sprite.At(0, y)) << y;
}

TEST(TurnedBlit, NearestSamplingTakesSourcePixelsUnmixed)
{
    const Image sprite = Sprite(9, 7, true);
    Image frame = Background();
    const Image background = frame;
    TurnedBlit::Turn turn{20, 20, 18, 14, 30.0, 9.0f, 7.0f};
    turn.smooth = false;
    ASSERT_TRUE(TurnedBlit::Copy(sprite.Rows(), 9, 7, {reinterpret_cast<uint8_t*>(frame.pixels.data()), FRAME_W * 4}, FRAME_W,
                                 FRAME_H, turn, {}, false));
    int drawn = 0;
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        if (frame.pixels[i] == background.pixels[i]) continue;
        ++drawn;
        EXPECT_NE(std::find(sprite.pixels.begin(), sprite.pixels.end(), frame.pixels[i]), sprite.pixels.end()) << i;
    }
    EXPECT_GT(drawn, 18 * 14 / 2);
}

TEST(TurnedBlit, AnUnturnedCopyIsThePlainCopy)
{
    const Image sprite = Sprite(13, 9, false);
    Image plain = Background(), turned = Background();
    PixelBlit::Copy(sprite.Rows(), {reinterpret_cast<uint8_t*>(plain.pixels.data() + 7 * FRAME_W + 5), FRAME_W * 4}, 13, 9, {},
                    true);
    ASSERT_TRUE(TurnedBlit::Copy(sprite.Rows(), 13, 9, {reinterpret_cast<uint8_t*>(turned.pixels.data()), FRAME_W * 4}, FRAME_W,
                                 FRAME_H, {5, 7, 13, 9, 0.0, 6.5f, 4.5f}, {}, true));
    EXPECT_EQ(turned.pixels, plain.pixels);
}

// Wholly off the frame, far away or degenerate: nothing is written, nothing read astray.
TEST(TurnedBlit, DrawsNothingOutsideTheFrame)
{
    const Image sprite = Sprite(20, 20, true);
    const Image background = Background();
    struct Case {
        const char* what;
        TurnedBlit::Turn turn;
        bool drawn;
    };
    for (const Case& c : {Case{"left of it", {-60, 30, 20, 20, 45.0, 10.0f, 10.0f}, true},
                          Case{"below it", {30, FRAME_H + 4, 20, 20, 10.0, 10.0f, 10.0f}, true},
                          Case{"far away", {2000000000, -2000000000, 20, 20, 77.0, 10.0f, 10.0f}, true},
                          Case{"one pixel wide", {30, 30, 1, 20, 45.0, 0.5f, 10.0f}, true},
                          Case{"too large", {0, 0, TurnedBlit::MAX_SIDE + 1, 20, 45.0, 10.0f, 10.0f}, false},
                          Case{"no angle", {30, 30, 20, 20, NAN, 10.0f, 10.0f}, false}}) {
        SCOPED_TRACE(c.what);
        Image frame = background;
        EXPECT_EQ(TurnedBlit::Copy(sprite.Rows(), 20, 20, {reinterpret_cast<uint8_t*>(frame.pixels.data()), FRAME_W * 4}, FRAME_W,
                                   FRAME_H, c.turn, {}, false),
                  c.drawn);
        if (c.turn.width > 1) EXPECT_EQ(frame.pixels, background.pixels);
        else EXPECT_LE(Compare(frame, background).far, 20); // a line at most, as the renderer's turn
    }
}

} // namespace
} // namespace turned_blit_test
