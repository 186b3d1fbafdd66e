/*
 * Checks the rectangle arithmetic that places a copy on the output, by clipping and by snapping to
 * the source's size, and the cache that hands out mirrored copies of textures. The arithmetic is
 * tested on plain rectangles without a renderer. The cache test draws through SDL's software
 * renderer into a small surface, whose memory it reads back directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/MirrorCache.h"
#include "platform/render/ReadableTexture.h"
#include "platform/render/SoftwareCopy.h"
#include "platform/render/SurfacePtr.h"

using engine::SoftwareCopy;

namespace {

void ExpectRects(const SDL_FRect& d, const SDL_Rect& s, const SDL_FRect& wantD, const SDL_Rect& wantS)
{
    EXPECT_FLOAT_EQ(d.x, wantD.x);
    EXPECT_FLOAT_EQ(d.y, wantD.y);
    EXPECT_FLOAT_EQ(d.w, wantD.w);
    EXPECT_FLOAT_EQ(d.h, wantD.h);
    EXPECT_EQ(s.x, wantS.x);
    EXPECT_EQ(s.y, wantS.y);
    EXPECT_EQ(s.w, wantS.w);
    EXPECT_EQ(s.h, wantS.h);
}

TEST(SoftwareCopyTest, ClippingKeepsTheEdgesOnTheOutputAndTheTexelsThatLandThere)
{
    // A 20 x 10 texel source drawn five times larger on a 200 x 100 output.
    struct Case {
        const char* what;
        SDL_FRect destination;
        bool flipX, flipY;
        SDL_FRect wantDestination;
        SDL_Rect wantSource;
    };
    // Five pixels show one texel, so 50 pixels cut off the left drop 10 texels. Unmirrored those
    // are texels 0 to 9, and the source starts at 10; mirrored, the right half of the source lands
    // on the left, so texels 0 to 9 are what remains. In the last case three whole texels go: -16
    // + 3 * 5 = -1 is the new left edge, and 17 texels of 5 pixels make the width of 85.
    const Case cases[] = {
        {"inside", {10, 10, 100, 50}, false, false, {10, 10, 100, 50}, {0, 0, 20, 10}},
        {"half off the left", {-50, 10, 100, 50}, false, false, {0, 10, 50, 50}, {10, 0, 10, 10}},
        {"half off the left, mirrored: the left texels show", {-50, 10, 100, 50}, true, false, {0, 10, 50, 50}, {0, 0, 10, 10}},
        {"off the right and the bottom", {150, 75, 100, 50}, false, false, {150, 75, 50, 25}, {0, 0, 10, 5}},
        {"off the bottom, mirrored upside down", {150, 75, 100, 50}, false, true, {150, 75, 50, 25}, {0, 5, 10, 5}},
        // The renderer covers -16..84; 3.2 texels are off: whole texels from the fourth on,
        // drawn from a pixel off the output, the right edge where it was.
        {"a part of a texel off the left", {-16.9f, 0, 100, 50}, false, false, {-1, 0, 85, 50}, {3, 0, 17, 10}},
    };
    for (const Case& c : cases) {
        auto copy = SoftwareCopy::ClipToOutput(c.destination, {0, 0, 20, 10}, c.flipX, c.flipY, {200, 100});
        ASSERT_TRUE(copy) << c.what;
        SCOPED_TRACE(c.what);
        ExpectRects(copy->destination, copy->source, c.wantDestination, c.wantSource);
    }
    // Nothing is left to draw when the copy starts right at the output's right edge, ends half a
    // pixel before its left edge, or is only half a pixel wide.
    EXPECT_FALSE(SoftwareCopy::ClipToOutput({200, 0, 100, 50}, {0, 0, 20, 10}, false, false, {200, 100}));
    EXPECT_FALSE(SoftwareCopy::ClipToOutput({-100.5f, 0, 100, 50}, {0, 0, 20, 10}, false, false, {200, 100}));
    EXPECT_FALSE(SoftwareCopy::ClipToOutput({10, 10, 0.5f, 50}, {0, 0, 20, 10}, false, false, {200, 100}));
}

TEST(SoftwareCopyTest, ADestinationWithinAPixelOfTheSourceIsDrawnAtItsSizeAboutItsCentre)
{
    // The centre is (31.1, 41.8); taking off half of 42 gives (10.1, 20.8), which rounds to (10,
    // 21).
    SoftwareCopy snapped = SoftwareCopy::SnapToSource({10.3f, 20.6f, 41.6f, 42.4f}, {5, 6, 42, 42});
    ExpectRects(snapped.destination, snapped.source, {10, 21, 42, 42}, {5, 6, 42, 42});
    // The height is within a pixel of the source's but the width is 6.4 off, so the rectangle
    // comes back unchanged: both sides have to be close.
    SoftwareCopy scaled = SoftwareCopy::SnapToSource({10.3f, 20.6f, 41.6f, 41.6f}, {0, 0, 48, 42});
    ExpectRects(scaled.destination, scaled.source, {10.3f, 20.6f, 41.6f, 41.6f}, {0, 0, 48, 42});
}

// A 4 x 2 texture software drawing can read: the left column red, the rest blue.
class MirrorCacheTest : public testing::Test {
protected:
    MirrorCacheTest()
    {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer = SDL_CreateSoftwareRenderer(surface.get());
    }
    // The renderer draws into the surface, and this body runs before the members are released, so
    // the renderer goes first.
    ~MirrorCacheTest() override { SDL_DestroyRenderer(renderer); }
    SDL_Texture* Make(Uint32 left)
    {
        engine::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(image.get(), nullptr, 0xff0000ffu);
        SDL_Rect column{0, 0, 1, 2};
        SDL_FillRect(image.get(), &column, left);
        return engine::ReadableTexture::FromSurface(renderer, true, *image);
    }
    // The pixel at (x, 0) of the texture drawn unscaled at the output's corner.
    Uint32 Drawn(SDL_Texture* texture, int x)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Without blending, the texture's pixels replace the black just cleared, whatever their
        // alpha.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_Rect whole{0, 0, 4, 2};
        SDL_RenderCopy(renderer, texture, nullptr, &whole);
        // Row 0 starts the surface's memory, so x alone finds the pixel; from x = 4 on it would be
        // the cleared black. Alpha is forced to full so that only the colours are compared.
        return static_cast<Uint32*>(surface->pixels)[x] | 0xff000000u;
    }

    engine::SurfacePtr surface;
    SDL_Renderer* renderer;
};

TEST_F(MirrorCacheTest, CopiesAreMirroredKeptPerTextureAndLetGoWhenUnused)
{
    // A local of the test body, so it is gone before the fixture destroys the renderer it was
    // given.
    engine::MirrorCache cache(renderer);
    SDL_Texture* red = Make(0xffff0000u);
    const SDL_Rect whole{0, 0, 4, 2};
    SDL_Texture* mirrored = cache.Get(red, whole, true, false);
    ASSERT_TRUE(mirrored);
    // The marked column is at x = 0 in the texture, so it shows at x = 3 once mirrored.
    EXPECT_EQ(Drawn(mirrored, 3), 0xffff0000u);
    EXPECT_EQ(Drawn(mirrored, 0), 0xff0000ffu);
    EXPECT_EQ(cache.Get(red, whole, true, false), mirrored);
    EXPECT_NE(cache.Get(red, {0, 0, 2, 2}, true, false), mirrored);
    EXPECT_EQ(cache.Get(red, whole, false, false), nullptr) << "nothing to mirror";

    // A new texture, perhaps at the freed one's address, gets copies of its own.
    SDL_DestroyTexture(red);
    SDL_Texture* green = Make(0xff00ff00u);
    SDL_Texture* greenMirrored = cache.Get(green, whole, true, false);
    ASSERT_TRUE(greenMirrored);
    EXPECT_EQ(Drawn(greenMirrored, 3), 0xff00ff00u);

    // The red texture's whole and partial copies are still counted after it was destroyed, along
    // with the green one; the call with nothing to mirror added none.
    EXPECT_EQ(cache.GetCount(), 3u);
    // Asking for the green copy in each frame keeps it in use, while the two red ones go unused
    // for the full number of frames and are dropped.
    for (uint64_t i = 0; i < engine::MirrorCache::EVICT_AFTER_FRAMES; ++i) {
        cache.Get(green, whole, true, false);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.GetCount(), 1u) << "only the copy still drawn stays";
    SDL_DestroyTexture(green);
}

} // namespace
