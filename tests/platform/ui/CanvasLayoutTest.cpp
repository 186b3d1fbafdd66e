/*
 * Checks how canvas elements become rectangles on the screen, through the scale factor, anchors,
 * pivots, nesting, local scale and the safe area. Tests set the screen size, build elements with
 * Anchored, call Layout and compare the result with values worked out by hand. One test goes the
 * other way and moves a Transform, expecting Layout to update the anchored position. Results are
 * read after Layout has run, since setting the fields alone computes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/CanvasSystem.h"

#include "CanvasFixture.h"

using engine::ScreenRect;
using engine::UIRect;
using engine::Vector2;

namespace {

class CanvasLayoutTest : public CanvasFixture {
protected:
    // When the anchors are apart, size is added to the span between them: anchors {0, 0} and {1,
    // 1} with size -40 and a central pivot leave a margin of 20 units on each side.
    UIRect* Anchored(const std::string& name, engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pivot, Vector2 position, Vector2 size)
    {
        UIRect* r = Element(name, parent, position, size);
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        return r;
    }
    // Runs the layout pass alone, without stepping a frame.
    void Layout() { runtime->GetSystem<engine::CanvasSystem>().Layout(); }
};

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// For 2520 by 1080 the width ratio is 2520 / 1920 = 1.3125 and the height ratio is 1. Match 0
// takes the first, match 1 the second, and 0.5 gives the root of their product, about 1.146. An
// empty screen yields 1 rather than 0.
TEST(CanvasScaleTest, MatchFollowsWidthHeightOrTheirGeometricMean)
{
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},    {{3840, 2160}, 0.0f, 2.0f},       {{2520, 1080}, 0.0f, 1.3125f},
        {{2520, 1080}, 1.0f, 1.0f},    {{2520, 1080}, 0.5f, std::sqrt(1.3125f)},
        {{1024, 768}, 0.5f, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)}, {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Canvas::ScaleFactorFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Phone aspect ratios from 16:9 to 21:9 and a 4:3 desktop window.
class CanvasLayoutAtScreenSize : public CanvasLayoutTest, public ::testing::WithParamInterface<Vector2> {};

TEST_P(CanvasLayoutAtScreenSize, CornersStretchAndNestingFollowTheScreen)
{
    const float w = GetParam().x;
    const float h = GetParam().y;
    SetScreen(static_cast<int>(w), static_cast<int>(h));
    // Pixels per canvas unit at an even match; 1024 by 768 gives about 0.616.
    const float s = std::sqrt(w / 1920.0f * h / 1080.0f);

    UIRect* bottomLeft = Anchored("bottom left", canvas, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 100});
    UIRect* topRight = Anchored("top right", canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    UIRect* panel = Anchored("panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    UIRect* centre = Anchored("centre", &panel->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0},
                              {400, 200});
    // A scaled parent scales its children about its pivot.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Layout();

    ExpectRect(bottomLeft->GetScreenRect(), {20 * s, 20 * s, 200 * s, 100 * s}, "bottom left");
    // The inset of 20 and the width of 200 put the left edge 220 units from the right side.
    ExpectRect(topRight->GetScreenRect(), {w - 220 * s, h - 120 * s, 200 * s, 100 * s}, "top right");
    // Before scaling the panel measures w - 40s by h - 40s about the screen's centre. Halving
    // gives a width of w/2 - 20s and a left edge of w/4 + 10s: at 1920 by 1080, 940 and 490.
    ExpectRect(panel->GetScreenRect(), {w / 4 + 10 * s, h / 4 + 10 * s, w / 2 - 20 * s, h / 2 - 20 * s}, "panel");
    // The panel's scale halves the child's offset as well as its size: 10 becomes 5 and 400
    // becomes 200.
    ExpectRect(centre->GetScreenRect(), {w / 2 + 5 * s - 100 * s, h / 2 - 50 * s, 200 * s, 100 * s}, "centre");
    // Canvas objects sit at their pivots in screen pixels.
    engine::Vector3 pivot = centre->GetTransform().GetPosition();
    EXPECT_NEAR(pivot.x, w / 2 + 5 * s, 0.01f);
    EXPECT_NEAR(pivot.y, h / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayoutAtScreenSize,
                         ::testing::Values(Vector2{1920, 1080}, Vector2{2340, 1080}, Vector2{2520, 1080},
                                           Vector2{1024, 768}));

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheElementAcrossScreenChanges)
{
    SetScreen(3840, 2160);
    UIRect* knob = Anchored("knob", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    Layout();
    EXPECT_EQ(knob->GetTransform().GetPosition().XY(), (Vector2{200, 200}));

    // Game code places the knob in screen pixels.
    knob->GetTransform().SetPosition({260, 180, 0});
    Layout();
    // At scale 2 the pixel position {260, 180} is written back as {130, 90} units.
    EXPECT_NEAR(knob->anchoredPosition.x, 130, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, 90, 1e-3f);
    ExpectRect(knob->GetScreenRect(), {210, 130, 100, 100}, "moved knob");

    // The offset is kept in canvas units when the screen shrinks.
    SetScreen(1920, 1080);
    Layout();
    // At scale 1 the 50-unit knob is centred on {130, 90}, so its corner is {105, 65}.
    ExpectRect(knob->GetScreenRect(), {105, 65, 50, 50}, "after resize");
}

TEST_F(CanvasLayoutTest, SafeAreaAnchorsKeepElementsOffTheNotch)
{
    // The safe area leaves out 100 pixels at either end of the 2520-pixel width.
    SetScreen(2520, 1080, {100, 0, 2320, 1080});
    UIRect* hud = Anchored("hud", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    hud->anchorToSafeArea = true;
    UIRect* cover = Anchored("cover", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Layout();
    ExpectRect(hud->GetScreenRect(), {100, 0, 2320, 1080}, "hud");
    ExpectRect(cover->GetScreenRect(), {0, 0, 2520, 1080}, "cover");
}

} // namespace
