#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/ui/ImageFill.h"
#include "platform/ui/SdlCanvasPainter.h"

namespace {

struct Case {
    int textureWidth, textureHeight;
    float width, height;
};

// A texture whose red rises from left to right and green from top to bottom: drawn
// stretched, both must keep rising across the area, or the texture lookup jumped.
class SdlCanvasPainterTest : public ::testing::TestWithParam<Case> {
protected:
    static constexpr int SCREEN_WIDTH = 2600, SCREEN_HEIGHT = 1500;

    SdlCanvasPainterTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
    }
    ~SdlCanvasPainterTest() override
    {
        if (texture) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    engine::SpriteTexture Gradient(int width, int height)
    {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = 0xF0000000u | Uint32(x * 255 / (width - 1)) << 16 | Uint32(y * 255 / (height - 1)) << 8;
        }
        texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return {texture, {0, 0, width, height}};
    }
    // Red (shift 16) or green (shift 8) at a pixel counted from the top left.
    int Channel(int x, int y, int shift) const
    {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return int(reinterpret_cast<const Uint32*>(row)[x] >> shift & 0xFF);
    }
    // Steps back against the gradient along rows and columns inside the area.
    std::string Breaks(const engine::ScreenRect& area) const
    {
        const int left = int(area.x) + 2, right = int(area.x + area.width) - 2;
        const int top = SCREEN_HEIGHT - int(area.y + area.height) + 2, bottom = SCREEN_HEIGHT - int(area.y) - 2;
        std::string found;
        // The gradient must be there at all: a refused draw leaves no steps either.
        const int middle = (top + bottom) / 2;
        if (Channel(right - 1, middle, 16) - Channel(left, middle, 16) < 100) return "no gradient drawn";
        for (int y = top; y < bottom; y += 7)
            for (int x = left + 1; x < right && found.empty(); ++x)
                if (Channel(x, y, 16) < Channel(x - 1, y, 16)) found = "row " + std::to_string(y) + " at x " + std::to_string(x);
        for (int x = left; x < right && found.empty(); x += 7)
            for (int y = top + 1; y < bottom && found.empty(); ++y)
                if (Channel(x, y, 8) < Channel(x, y - 1, 8)) found = "column " + std::to_string(x) + " at y " + std::to_string(y);
        return found;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
};

TEST_P(SdlCanvasPainterTest, BigSpritesAndRadialFillsDrawWithoutSeams)
{
    const Case c = GetParam();
    engine::SpriteTexture sprite = Gradient(c.textureWidth, c.textureHeight);
    const engine::ScreenRect area{37.3f, 41.6f, c.width, c.height};
    {
        engine::SdlCanvasPainter painter(renderer);
        painter.BeginFrame();
        painter.DrawSprite(sprite, {0, 0, 1, 1}, area, {1, 1, 1, 1});
        painter.EndFrame();
    }
    EXPECT_EQ(Breaks(area), "") << "quad";

    SDL_RenderClear(renderer);
    {
        // Three quarters of a radial fill: a fan of big triangles from the centre.
        engine::SdlCanvasPainter painter(renderer);
        painter.BeginFrame();
        painter.DrawTriangles(&sprite, engine::ImageFill::Radial(area, engine::ImageFillMethod::Radial360, 0, 0.75f, true),
                              {1, 1, 1, 1});
        painter.EndFrame();
    }
    // Clockwise from the bottom, the first half of the sweep fills the left half.
    EXPECT_EQ(Breaks({area.x, area.y, area.width / 2, area.height}), "") << "radial fill";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SdlCanvasPainterTest,
                         ::testing::Values(Case{1400, 820, 1400, 820}, Case{1100, 640, 1100, 640},
                                           Case{1300, 820, 866.7f, 546.7f}, Case{64, 64, 2500, 1400},
                                           Case{4096, 512, 2500, 1400}, Case{100, 100, 100, 100}));

} // namespace
