/*
 * Checks the UI image by its alpha over time and by the pixels it paints. The fixture lays one red
 * image over a 200 x 100 canvas, and SoftwareCanvas paints the runtime's UI into a buffer of the
 * same size, from which the tests read single points. The points count y upwards from the bottom.
 * Tests that need sprites point the process-wide content root at the fixtures folder and set it
 * back when they are done.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasSystem.h"

#include "CanvasFixture.h"
#include "SoftwareCanvas.h"

using engine::ImageFillMethod;
using engine::Vector2;

namespace {

// Colours read back as 0xRRGGBB; black is what a point shows where nothing was painted.
constexpr Uint32 BLACK = 0x000000;
constexpr Uint32 RED = 0xFF0000;

// Restarts a fade towards full alpha every frame, as a loading screen does until it is there.
class RepeatedFade final : public engine::Component {
public:
    // Has to be set before the first frame, as Update uses it unchecked.
    engine::Image* image = nullptr;
    void Update() override { image->CrossFadeAlpha(1.0f, 0.3f, true); }
};

class ImageTest : public CanvasFixture {
protected:
    ImageTest()
    {
        SetScreen(200, 100);
        // Equal to the screen size, so one canvas unit is one pixel and the test points can be
        // read as either.
        canvas->GetComponent<engine::Canvas>()->referenceResolution = {200, 100};
        image = Element("image", canvas, {0, 0}, {200, 100})->GetGameObject().AddComponent<engine::Image>();
        image->color = {1, 0, 0, 1};
    }
    // Drops the runtime while out still exists. Left to the base class, it would go only after the
    // members of this class.
    ~ImageTest() override { runtime.reset(); }
    engine::Image* image;
    SoftwareCanvas out{200, 100};
};

TEST_F(ImageTest, CrossFadeAlphaRunsAtTimeScaleZeroOnlyWhenIgnoringIt)
{
    engine::Time::SetTimeScale(0.0f);
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    // The numbers fit 60 frames a second: 15 frames are 0.25 s, half of the fade. The tolerance of
    // 0.04 allows for about one frame, which changes the alpha by 0.033.
    Frames(15);
    EXPECT_NEAR(image->GetAlpha(), 0.5f, 0.04f);
    // 31 frames in all, one more than the 30 the fade takes, so the end value must be met exactly.
    Frames(16);
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    // The fade shows in the colour that is drawn, while the color field the user set keeps its
    // alpha of 1.
    EXPECT_EQ(image->GetDrawColor().a, 0.0f);
    EXPECT_EQ(image->color.a, 1.0f);

    image->CrossFadeAlpha(1.0f, 0.5f, false);
    // Twice the length of the fade, yet at time scale 0 a fade that follows game time must not
    // move at all.
    Frames(60);
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    Frames(31);
    EXPECT_EQ(image->GetAlpha(), 1.0f);

    // Setting the alpha stops a running fade; so does switching the object off.
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    // Lets the fade get under way, so that SetAlpha has a running one to stop.
    Frames(1);
    image->SetAlpha(0.8f);
    Frames(5);
    EXPECT_EQ(image->GetAlpha(), 0.8f);
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    // No frame passes between starting the fade and switching off, so the alpha is still 0.8; the
    // five frames after switching on show that the fade does not resume.
    image->GetGameObject().SetActive(false);
    image->GetGameObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(image->GetAlpha(), 0.8f);
}

// Each restart must go on from the alpha reached so far. If a frame covers 1/18 of the remaining
// way (1/60 s of 0.3 s), 60 frames leave (17/18)^60, about 0.03, which is why the test asks for
// 0.95 and not for 1.
TEST_F(ImageTest, AFadeRestartedEveryFrameStillArrives)
{
    image->SetAlpha(0.0f);
    runtime->CreateGameObject("loader")->AddComponent<RepeatedFade>()->image = image;
    Frames(60);
    EXPECT_GT(image->GetAlpha(), 0.95f);
}

struct FillCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    engine::ImageType type;
    ImageFillMethod method;
    int origin;
    float amount;
    bool clockwise;
    // Points that must be painted; those in black must stay untouched. Both lie well away from the
    // edge of the fill, so rounding there does not matter.
    std::vector<Vector2> red;
    std::vector<Vector2> black;
};

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, OnlyTheFilledPartIsPainted)
{
    const FillCase& c = GetParam();
    image->imageType = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    image->fillClockwise = c.clockwise;
    out.Paint(*runtime);
    for (Vector2 p : c.red)
        EXPECT_EQ(out.At(static_cast<int>(p.x), static_cast<int>(p.y)), RED) << "red at " << p.x << "," << p.y;
    for (Vector2 p : c.black)
        EXPECT_EQ(out.At(static_cast<int>(p.x), static_cast<int>(p.y)), BLACK) << "black at " << p.x << "," << p.y;
}

using engine::ImageType;
// Examples: a quarter from the right covers x 150 to 200, so 190 is red and 100 black; 0.3 from
// the top covers y 70 to 100. A quarter turn from the top fills the upper right quarter clockwise
// and the upper left one counterclockwise. Three quarters clockwise from the bottom leave only the
// lower right one.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(
        FillCase{"SimpleIgnoresTheAmount", ImageType::Simple, ImageFillMethod::Horizontal, 0, 0.1f, true, {{190, 50}}, {}},
        FillCase{"HorizontalFromLeft", ImageType::Filled, ImageFillMethod::Horizontal, 0, 0.5f, true, {{50, 50}}, {{150, 50}}},
        FillCase{"HorizontalFromRight", ImageType::Filled, ImageFillMethod::Horizontal, 1, 0.25f, true, {{190, 50}}, {{100, 50}}},
        FillCase{"VerticalFromBottom", ImageType::Filled, ImageFillMethod::Vertical, 0, 0.5f, true, {{100, 25}}, {{100, 75}}},
        FillCase{"VerticalFromTop", ImageType::Filled, ImageFillMethod::Vertical, 1, 0.3f, true, {{100, 90}}, {{100, 50}}},
        FillCase{"Radial360FromTopClockwise", ImageType::Filled, ImageFillMethod::Radial360, 2, 0.25f, true,
                 {{150, 75}}, {{50, 75}, {150, 25}, {50, 25}}},
        FillCase{"Radial360FromTopCounterClockwise", ImageType::Filled, ImageFillMethod::Radial360, 2, 0.25f, false,
                 {{50, 75}}, {{150, 75}, {150, 25}}},
        FillCase{"Radial360FromBottomThreeQuarters", ImageType::Filled, ImageFillMethod::Radial360, 0, 0.75f, true,
                 {{50, 25}, {50, 75}, {150, 75}}, {{150, 25}}},
        FillCase{"Radial180FromBottomHalf", ImageType::Filled, ImageFillMethod::Radial180, 0, 0.5f, false,
                 {{150, 50}}, {{50, 50}}},
        FillCase{"Radial90FromBottomLeftHalf", ImageType::Filled, ImageFillMethod::Radial90, 0, 0.5f, true,
                 {{20, 80}}, {{150, 20}}},
        FillCase{"RadialFull", ImageType::Filled, ImageFillMethod::Radial360, 1, 1.0f, true, {{5, 5}, {195, 95}}, {}},
        FillCase{"Empty", ImageType::Filled, ImageFillMethod::Radial360, 0, 0.0f, true, {}, {{100, 50}, {5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Off the frame, a sprite whose pixels are still being made paints nothing (not its plain
// colour) until they come.
TEST_F(ImageTest, ASpriteOnItsWayPaintsNothingMeanwhile)
{
    engine::Resources::SetContentRoot(std::filesystem::path(TANKRAID_TESTS_DIR) / "platform/render/fixtures");
    image->sprite.path = "Sprites/Quadrants";
    // White tints nothing, so the sprite's own colours can be compared exactly. It would also show
    // as white if the plain colour were painted in the sprite's place.
    image->color = engine::Color::White();
    out.textures->SetRastersOffFrame(true);
    out.textures->EndFrame();
    out.Paint(*runtime);
    EXPECT_EQ(out.At(20, 80), BLACK);
    // Completes the pending pixels, so the second paint finds them and shows the red upper left
    // quarter.
    out.textures->FinishRasters();
    out.Paint(*runtime);
    EXPECT_EQ(out.At(20, 80), 0xFF0000u);
    engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
}

TEST_F(ImageTest, SpritesDrawUprightAndFillCutsTheSpriteToo)
{
    // Quarters: red and green on top, blue and white below.
    engine::Resources::SetContentRoot(std::filesystem::path(TANKRAID_TESTS_DIR) / "platform/render/fixtures");
    image->sprite.path = "Sprites/Quadrants";
    image->color = engine::Color::White();
    out.Paint(*runtime);
    EXPECT_EQ(out.At(50, 75), 0xFF0000u);
    EXPECT_EQ(out.At(150, 75), 0x00FF00u);
    EXPECT_EQ(out.At(50, 25), 0x0000FFu);
    EXPECT_EQ(out.At(150, 25), 0xFFFFFFu);

    image->imageType = engine::ImageType::Filled;
    image->fillMethod = ImageFillMethod::Horizontal;
    // Origin 1 is the right side: x 100 to 200 stays, and the quarters there keep their place and
    // colours instead of being squeezed into the filled part.
    image->fillOrigin = 1;
    image->fillAmount = 0.5f;
    out.Paint(*runtime);
    EXPECT_EQ(out.At(50, 75), BLACK);
    EXPECT_EQ(out.At(150, 75), 0x00FF00u);
    EXPECT_EQ(out.At(150, 25), 0xFFFFFFu);

    // A square sprite in a wide rectangle keeps its shape about the pivot.
    image->imageType = engine::ImageType::Simple;
    image->preserveAspect = true;
    auto* rect = image->GetGameObject().GetComponent<engine::UIRect>();
    // Pivot and position change together: with the pivot in the middle, (100, 50) keeps the
    // rectangle over the whole canvas.
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {100, 50};
    out.Paint(*runtime);
    // The square becomes 100 x 100 about x = 100, so it spans x 50 to 150: 40 and 160 are bare, 60
    // and 140 are inside.
    EXPECT_EQ(out.At(40, 50), BLACK);
    EXPECT_EQ(out.At(60, 75), 0xFF0000u);
    EXPECT_EQ(out.At(140, 25), 0xFFFFFFu);
    EXPECT_EQ(out.At(160, 50), BLACK);

    // A path that names no sprite paints the plain colour.
    image->sprite.path = "Sprites/Missing";
    image->color = {1, 0, 0, 1};
    engine::LogCapture quiet;
    out.Paint(*runtime);
    // x = 10 lay outside the square above: without a sprite there is no shape to keep, and the
    // whole rectangle is painted even though preserveAspect is still on.
    EXPECT_EQ(out.At(10, 50), RED);
    engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
}

} // namespace
