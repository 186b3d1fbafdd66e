#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>
#include <filesystem>
#include <memory>

#include "RenderFixture.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"

using engine::Color;
using engine::PixelImage;
using Rgb = std::array<int, 3>;

namespace {

constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb WHITE{255, 255, 255};
// The fixture's camera clears to 0.2 in each channel, and 0.2 * 255 = 51.
constexpr Rgb BACKGROUND{51, 51, 51};

// 200 x 100 pixels looking at 4 x 2 world units: 50 pixels per unit, origin in the middle.
class DrawTest : public RenderFixture {
protected:
    // The base fixture has already set up the runtime and the system. The backend is shared: the
    // system draws into it while the test keeps its own pointer for reading pixels.
    DrawTest()
    {
        backend = std::make_shared<engine::OffscreenBackend>(200, 100);
        system->SetBackend(backend);
        // Size 1 is half the view height, so 100 pixels show 2 units.
        camera = MakeCamera({0, 0, -10}, 1.0f);
        camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1.0f};
    }
    // Runs one frame and returns its picture. A missing picture is recorded with EXPECT, because
    // ASSERT cannot be used in a function that returns a value.
    PixelImage Shot()
    {
        Frames(1);
        std::optional<PixelImage> image = backend->ReadPixels();
        EXPECT_TRUE(image);
        return image ? *image : PixelImage{};
    }

    std::shared_ptr<engine::OffscreenBackend> backend;
    engine::Camera* camera;
};

// Drops alpha, so comparisons concern only the visible colour.
Rgb At(const PixelImage& image, int x, int y)
{
    auto p = image.GetPixel(x, y);
    return {p[0], p[1], p[2]};
}

// Compares channel by channel; the default tolerance leaves room for rounding in blending and
// scaling.
void ExpectColor(const PixelImage& image, int x, int y, Rgb expected, int tolerance = 2)
{
    Rgb actual = At(image, x, y);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance)
            << "at (" << x << ", " << y << ") got " << actual[0] << "," << actual[1] << "," << actual[2];
}

TEST_F(DrawTest, ScreenshotShowsBothSpritesOnTheBackground)
{
    MakeSprite("Sprites/Red", {-1, 0, 0});  // covers pixels 25..75 x 25..75
    MakeSprite("Sprites/Blue", {1, 0, 0});  // a PNG, 1 x 1 unit from the catalogue: 125..175
    MakeSprite("Sprites/Corner", {-2, -1, 0}); // 2 x 1 from the bottom left corner: 0..100 x 50..100
    // An inactive sprite on the blue one's spot: if it were drawn, it would turn the sample at
    // (150, 50) red.
    MakeSprite("Sprites/Red", {1, 0, 0})->GetGameObject().SetActive(false);
    Frames(1);
    std::filesystem::path file = std::filesystem::path(TANKRAID_BINARY_DIR) / "test-output/render/two-sprites.png";
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(backend->SaveScreenshot(file, &error)) << error;
    // The checks read the saved file and not the backend, so they cover writing the PNG as well as
    // drawing.
    std::optional<PixelImage> image = PixelImage::LoadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 100);
    // Row 40 lies above the corner sprite, which begins at row 50, so red is uncovered here.
    ExpectColor(*image, 50, 40, RED);
    ExpectColor(*image, 150, 50, BLUE);
    // One pixel outside the red sprite's left edge at 25, which pins down its position and size.
    ExpectColor(*image, 24, 40, BACKGROUND);
    ExpectColor(*image, 100, 30, BACKGROUND);
    ExpectColor(*image, 190, 95, BACKGROUND);
    // Drawn later at the same order and depth, the corner sprite covers the red one.
    ExpectColor(*image, 10, 90, {255, 255, 0});
    ExpectColor(*image, 50, 60, {255, 255, 0});
}

TEST_F(DrawTest, OverlapFollowsLayerThenOrderThenDepthThenCreation)
{
    struct Case {
        int redLayer, redOrder;
        float redZ;
        int blueLayer, blueOrder;
        float blueZ;
        Rgb top;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, BLUE},
        {0, 1, 0, 0, 0, 0, RED},
        {0, 0, 1, 0, 0, 0, BLUE},   // farther away is drawn first
        {0, 0, -1, 0, 0, 0, RED},
        {0, 1, 5, 0, 0, -5, RED},   // order before depth
        {1, -5, 0, 0, 5, 0, RED},   // layer before order
        {0, 0, 0, 0, 0, 0, BLUE},   // the later one on top
    };
    // Red covers columns 75 to 125 and blue 100 to 150, so they share 100 to 125. Red is created
    // first and both are reused for all cases, which keeps creation order fixed as the last
    // tie-break.
    engine::SpriteRenderer* red = MakeSprite("Sprites/Red", {0, 0, 0});
    engine::SpriteRenderer* blue = MakeSprite("Sprites/Blue", {0.5f, 0, 0});
    for (const Case& c : cases) {
        red->sortingLayer = c.redLayer;
        red->sortingOrder = c.redOrder;
        red->GetTransform().SetPosition({0, 0, c.redZ});
        blue->sortingLayer = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        blue->GetTransform().SetPosition({0.5f, 0, c.blueZ});
        PixelImage image = Shot();
        // The table has no names, so a failure reports the index of its case.
        SCOPED_TRACE(&c - cases);
        // Column 112 is in the shared strip. The other two samples lie where one sprite is alone
        // and prove that both were drawn.
        ExpectColor(image, 112, 50, c.top);
        ExpectColor(image, 90, 50, RED);
        ExpectColor(image, 140, 50, BLUE);
    }
}

TEST_F(DrawTest, FlipsMirrorsAndRotationsTurnTheImage)
{
    struct Case {
        bool flipX, flipY;
        float scaleX;
        float rotation;
        Rgb topLeft;
    };
    // The sprite's quadrants: red top left, green top right, blue bottom left, white
    // bottom right.
    const Case cases[] = {
        {false, false, 1, 0, RED},   {true, false, 1, 0, GREEN},  {false, true, 1, 0, BLUE},
        {true, true, 1, 0, WHITE},   {false, false, -1, 0, GREEN}, {true, false, -1, 0, RED},
        {false, false, 1, 180, WHITE}, {false, false, 1, 90, GREEN}, {true, false, 1, 90, RED},
    };
    engine::SpriteRenderer* r = MakeSprite("Sprites/Quadrants", {0, 0, 0});
    for (const Case& c : cases) {
        r->SetFlip(c.flipX, c.flipY);
        r->GetTransform().SetLocalScale({c.scaleX, 1, 1});
        r->GetTransform().SetRotation(c.rotation);
        PixelImage image = Shot();
        SCOPED_TRACE(&c - cases);
        ExpectColor(image, 87, 37, c.topLeft);
    }
}

TEST_F(DrawTest, ATurnedSpriteKeptFromFrameToFrameLooksAsWhenTurnedAnew)
{
    struct Case {
        float x, y, rotation;
        bool flipX;
    };
    engine::SpriteRenderer* r = MakeSprite("Sprites/Quadrants", {0, 0, 0});
    for (const Case& c : {Case{0.3f, 0.1f, 30, false}, Case{-1.71f, 0.43f, 200, true}, Case{1.9f, -0.8f, 75, false}}) {
        SCOPED_TRACE(c.rotation);
        r->GetTransform().SetPosition({c.x, c.y, 0});
        r->GetTransform().SetRotation(c.rotation);
        r->SetFlip(c.flipX, r->GetFlipY());
        r->color = {1, 1, 1, 0.8f};
        PixelImage fresh = Shot();
        const size_t kept = backend->GetMirrors().GetCount();
        PixelImage again = Shot(); // drawn as before: from the kept copy
        EXPECT_EQ(backend->GetMirrors().GetCount(), kept + 1);
        int differing = 0;
        for (int y = 0; y < fresh.height; ++y)
            for (int x = 0; x < fresh.width; ++x)
                for (int i = 0; i < 3; ++i) differing += std::abs(At(fresh, x, y)[i] - At(again, x, y)[i]) > 2;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(DrawTest, ColourTintsAndAlphaBlends)
{
    engine::SpriteRenderer* r = MakeSprite("Sprites/Quadrants", {0, 0, 0});
    r->color = {0, 1, 0, 1};
    PixelImage tinted = Shot();
    ExpectColor(tinted, 112, 62, GREEN); // the white quadrant, tinted
    ExpectColor(tinted, 87, 37, {0, 0, 0}); // red times green
    r->color = {1, 1, 1, 0.5f};
    ExpectColor(Shot(), 87, 37, {153, 25, 25}, 3);
    r->GetTransform().SetRotation(180); // turned, the white quadrant comes to the top left
    ExpectColor(Shot(), 87, 37, {153, 153, 153}, 3);
}

// Clear and half-clear art shows what is behind it, drawn straight or turned.
TEST_F(DrawTest, SeeThroughArtShowsWhatIsBehind)
{
    engine::SpriteRenderer* r = MakeSprite("Sprites/Ring", {0, 0, 0}); // 50 px across, in the middle
    for (float rotation : {0.0f, 45.0f}) {
        SCOPED_TRACE(rotation);
        r->GetTransform().SetRotation(rotation);
        for (int frame = 0; frame < 2; ++frame) { // turned anew, then from the kept copy
            PixelImage image = Shot();
            ExpectColor(image, 100, 50, {153, 153, 153}, 3); // half white over the background
            ExpectColor(image, 77, 27, BACKGROUND);          // the clear corner
        }
    }
}

TEST_F(DrawTest, CloseViewsRasteriseVectorsSharply)
{
    camera->orthographicSize = 0.1f; // 500 pixels per unit: the sprite is wider than the view
    MakeSprite("Sprites/Quadrants", {0, 0, 0});
    PixelImage image = Shot();
    // The file's own 128 pixels stretched four times would smear the edge over 98..101.
    ExpectColor(image, 99, 30, RED, 0);
    // The seam between the quadrants falls at column 100. With a tolerance of 0, the pixels on
    // either side of it must be pure colours.
    ExpectColor(image, 100, 30, GREEN, 0);
    ExpectColor(image, 99, 70, BLUE, 0);
}

TEST_F(DrawTest, GroupingByTextureKeepsWhatOverlapsInDrawOrder)
{
    // Opaque squares of two textures in two shades, a quarter unit apart so that many
    // overlap, in a few orders: the picture must be the one painting them one by one in
    // draw order gives.
    struct Placed {
        bool blue;
        bool dark;
        float x, y;
        int order;
    };
    // The fixed seed gives the same scene on every run.
    std::mt19937 random(5);
    std::vector<Placed> placed;
    for (int i = 0; i < 40; ++i) {
        // Braced initialisers are evaluated left to right, so the random numbers reach the fields
        // in a fixed order. Centres fall on a quarter unit grid, x from -1.5 to 1.5 and y from
        // -0.5 to 0.5.
        Placed p{random() % 2 == 0, random() % 2 == 0, -1.5f + 0.25f * (random() % 13), -0.5f + 0.25f * (random() % 5),
                 static_cast<int>(random() % 3)};
        engine::SpriteRenderer* r = MakeSprite(p.blue ? "Sprites/Blue" : "Sprites/Red", {p.x, p.y, 0}, p.order);
        if (p.dark) r->color = {0.5f, 0.5f, 0.5f, 1};
        placed.push_back(p);
    }
    PixelImage image = Shot();
    std::vector<Placed> inOrder = placed;
    // A stable sort keeps creation order among equal orders, which is the draw order of these
    // sprites.
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
    // Counts the texture switches needed without grouping, the first texture included: red, blue,
    // blue, red would make 3. Fewer switches in the statistics prove that sprites were regrouped,
    // without which the picture check would say nothing about grouping.
    int ungrouped = 1;
    for (size_t i = 1; i < inOrder.size(); ++i) ungrouped += inOrder[i].blue != inOrder[i - 1].blue;
    EXPECT_LT(system->GetLastDrawStats().textureSwitches, ungrouped) << "nothing was grouped";
    // Every sample lies 6.25 pixels from the nearest edge of any square.
    for (float px = 6.25f; px < 200; px += 12.5f) {
        for (float py = 6.25f; py < 100; py += 12.5f) {
            Rgb expected = BACKGROUND;
            int top = -1;
            for (size_t i = 0; i < placed.size(); ++i) {
                const Placed& p = placed[i];
                // Centre in pixels, with y turned over: (0.25, -0.5) becomes (112.5, 75). A square
                // reaches 25 pixels from there.
                float cx = 100 + p.x * 50, cy = 50 - p.y * 50;
                bool covers = std::fabs(px - cx) < 25 && std::fabs(py - cy) < 25;
                // Finds the square painted last. Going through them in creation order, one with an
                // equal or higher order replaces the current top, so ties go to the later square.
                if (!covers || (top >= 0 && p.order < placed[top].order)) continue;
                top = static_cast<int>(i);
                // Half brightness is 127.5, within the tolerance of 128.
                int shade = p.dark ? 128 : 255;
                expected = p.blue ? Rgb{0, 0, shade} : Rgb{shade, 0, 0};
            }
            ExpectColor(image, static_cast<int>(px), static_cast<int>(py), expected);
        }
    }
}

TEST_F(DrawTest, SpritesOfATextureAreDrawnTogetherUnlessOneBetweenOverlaps)
{
    MakeSprite("Sprites/Red", {-1.5f, 0, 0}, 0);
    MakeSprite("Sprites/Blue", {0, 0, 0}, 1);
    engine::SpriteRenderer* lastRed = MakeSprite("Sprites/Red", {1.5f, 0, 0}, 2);
    // The sprites cover columns 0 to 50, 75 to 125 and 150 to 200. Nothing overlaps, so the last
    // red may be drawn ahead of blue, together with the first: two textures, two switches, still
    // one draw call per sprite.
    Shot();
    const engine::DrawStats& stats = system->GetLastDrawStats();
    EXPECT_EQ(stats.sprites, 3);
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.textureSwitches, 2);
    lastRed->GetTransform().SetPosition({0.5f, 0, 0}); // now over the blue one
    PixelImage image = Shot();
    // Red now covers 100 to 150 and must be painted after blue, so the two reds can no longer be
    // joined.
    EXPECT_EQ(system->GetLastDrawStats().textureSwitches, 3);
    ExpectColor(image, 112, 50, RED);
}

// Fills the left half of the output with one colour.
class FillLayer final : public engine::RenderLayer {
public:
    FillLayer(int order, Color color) : _order(order), _color(color) {}
    int GetLayerOrder() const override { return _order; }
    void Render(engine::RenderContext& context) override
    {
        engine::PixelSize size = context.GetOutputSize();
        context.FillRect({0, 0, size.width / 2.0f, static_cast<float>(size.height)}, _color);
    }
    void Prepare() override { ++prepared; }
    // Counted apart from Render, so a test can tell that a frame prepared the layer without
    // drawing it.
    int prepared = 0;

private:
    int _order;
    Color _color;
};

TEST_F(DrawTest, LayersDrawOverTheWorldInTheirOrder)
{
    // Even a very high sorting order keeps a sprite below the layers, including one with a
    // negative layer order.
    MakeSprite("Sprites/Red", {-1, 0, 0}, 1000);
    FillLayer top(10, {0, 0, 1, 1});
    FillLayer bottom(-3, {0, 1, 0, 1});
    // Added in the reverse of their drawing order, so the result must come from GetLayerOrder and
    // not from the sequence of calls.
    system->AddLayer(top);
    system->AddLayer(bottom);
    PixelImage image = Shot();
    ExpectColor(image, 50, 50, BLUE);
    ExpectColor(image, 150, 50, BACKGROUND);
    system->RemoveLayer(top);
    ExpectColor(Shot(), 50, 50, GREEN);
    // The layers are locals handed over by reference, so both are taken out before they go out of
    // scope.
    system->RemoveLayer(bottom);
}

TEST_F(DrawTest, WindowBackendKeepsTheLastFrameAndForwardsEvents)
{
    auto window = std::make_shared<engine::WindowBackend>(engine::WindowSettings{"Tank Raid", 200, 100, false});
    system->SetBackend(window);
    MakeSprite("Sprites/Red", {-1, 0, 0});
    Frames(1);
    window->GetTextures().FinishRasters(); // made off the frame
    Frames(1); // shown already: the frame must still be readable
    std::optional<PixelImage> image = window->ReadPixels();
    ASSERT_TRUE(image);
    ExpectColor(*image, 50, 50, RED);
    ExpectColor(*image, 150, 50, BACKGROUND);

    std::vector<Uint32> seen;
    int id = window->AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(window->PollEvents());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());
    window->RemoveEventListener(id);
    seen.clear();
    SDL_PushEvent(&user);
    window->PollEvents();
    EXPECT_TRUE(seen.empty());
    engine::Vector2 corner = window->WindowToScreenPoint(0, 0);
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 100, 1e-3); // the window's top is the screen's top edge, y up
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PollEvents());
    system->SetBackend(nullptr);
}

// A window's frames never wait for a raster: the frame that first needs one goes on
// without it, and the raster, made meanwhile, is taken between frames.
TEST_F(DrawTest, AWindowRasterisesOffTheFrame)
{
    auto window = std::make_shared<engine::WindowBackend>(engine::WindowSettings{"Tank Raid", 200, 100, false});
    system->SetBackend(window);
    MakeSprite("Sprites/Red", {-1, 0, 0}); // not in any atlas: drawn from its own raster
    Frames(1);
    std::optional<PixelImage> first = window->ReadPixels();
    ASSERT_TRUE(first);
    ExpectColor(*first, 50, 50, BACKGROUND);
    window->GetTextures().FinishRasters();
    Frames(1);
    std::optional<PixelImage> later = window->ReadPixels();
    ASSERT_TRUE(later);
    ExpectColor(*later, 50, 50, RED);
    system->SetBackend(nullptr);
}

// Headless runs draw only asked-for frames: a frame not asked for leaves the last picture
// alone, while visibility and the layers' preparation go on as when drawing.
TEST_F(DrawTest, FramesOnRequestOnlyDrawWhenAsked)
{
    system->SetDrawOnRequestOnly(true);
    FillLayer layer(0, {0, 1, 0, 1});
    system->AddLayer(layer);
    engine::SpriteRenderer* red = MakeSprite("Sprites/Red", {-1, 0, 0});
    // A request covers the next frame; the second Shot below makes none and must get the old
    // picture.
    system->RequestDraw();
    ExpectColor(Shot(), 50, 50, GREEN);
    EXPECT_TRUE(system->IsPictureCurrent());

    system->RemoveLayer(layer);
    // Moves the sprite out of view, since the camera sees only 2 units to either side.
    red->GetTransform().SetPosition({5, 0, 0});
    const int prepared = layer.prepared;
    PixelImage stale = Shot();
    EXPECT_FALSE(system->IsPictureCurrent());
    EXPECT_FALSE(red->IsVisible());
    ExpectColor(stale, 50, 50, GREEN);
    // The layer was removed before this frame, so it is not prepared either.
    EXPECT_EQ(layer.prepared, prepared);

    system->AddLayer(layer);
    Frames(1);
    EXPECT_EQ(layer.prepared, prepared + 1);
    // Draws at once, without a frame or a request, and makes the picture current again.
    system->DrawNow();
    EXPECT_TRUE(system->IsPictureCurrent());
    std::optional<PixelImage> now = backend->ReadPixels();
    ASSERT_TRUE(now);
    ExpectColor(*now, 50, 50, GREEN);
    system->RemoveLayer(layer);
    system->DrawNow();
    now = backend->ReadPixels();
    ASSERT_TRUE(now);
    // Neither the removed layer nor the sprite's old position may show.
    ExpectColor(*now, 50, 50, BACKGROUND);
}

} // namespace
