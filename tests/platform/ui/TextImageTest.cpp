/*
 * Renders one two-line text through TextImage and again directly through SDL_ttf with the same
 * font, then compares size and pixels. The image is written into an ARGB surface of its own size
 * first, and a surface of another size must be refused.
 */
#include "platform/render/SurfacePtr.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

using namespace engine;

// A text keeps only its coverage, yet writes back exactly what SDL_ttf rendered: white,
// every pixel's alpha where it was, on wrapped lines too (rows of a pitch wider than the text).
TEST(TextImage, WritesBackTheRenderingFromItsCoverage)
{
    TTF_Font* font = FontLibrary::Get(true, 37);
    ASSERT_NE(font, nullptr);
    // The literal is split before the d because d is a hex digit: unsplit, it would be read as
    // part of the \xb3 escape.
    const std::string text = "Wg, \xc5\x81\xc3\xb3""d\xc5\xba\nsecond line";
    const auto image = TextImage::Render(font, text, 0);
    ASSERT_NE(image, nullptr);
    SurfacePtr rendered(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    ASSERT_NE(rendered, nullptr);
    ASSERT_EQ(image->GetWidth(), rendered->w);
    ASSERT_EQ(image->GetHeight(), rendered->h);

    SurfacePtr into(SDL_CreateRGBSurfaceWithFormat(0, image->GetWidth(), image->GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(image->Write(*into));
    int covered = 0, mismatched = 0;
    for (int y = 0; y < into->h; ++y)
        for (int x = 0; x < into->w; ++x) {
            Uint8 r, g, b, a, wantR, wantG, wantB, wantA;
            auto at = [&](const SDL_Surface& s) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
            };
            SDL_GetRGBA(at(*into), into->format, &r, &g, &b, &a);
            SDL_GetRGBA(at(*rendered), rendered->format, &wantR, &wantG, &wantB, &wantA);
            // Counts pixels with any coverage, so that two blank renderings can't pass as equal.
            covered += a > 0;
            // Colour is compared even where alpha is 0, so transparent pixels must be white too.
            mismatched += a != wantA || r != 255 || g != 255 || b != 255;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(covered, 100);

    // One pixel too wide is enough for Write to return false.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, image->GetWidth() + 1, image->GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(image->Write(*other));
}
