/*
 * Checks what a sprite reports before anything is drawn: its size and pivot in world units, the
 * raster size chosen for a density, and the bounds of a placed sprite. The sprites are loaded by
 * path from the fixture's content, while the SVG header parser, which supplies size and viewBox,
 * is also tested alone on short strings. Loading failures are told apart by their log output as
 * well as by the null result.
 */
#include <gtest/gtest.h>

#include <set>

#include "RenderFixture.h"
#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/render/SvgHeader.h"

using engine::Rect;
using engine::Vector2;

namespace {

class SpriteTest : public RenderFixture {};

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST_F(SpriteTest, ExtentComesFromCatalogueThenViewBoxThenPixels)
{
    struct Case {
        const char* path;
        Vector2 size;
        Vector2 pivot;
        bool isVector;
    };
    // Without a viewBox or catalogue size, 128 pixels make one unit: 64 x 32 px gives 0.5 x 0.25.
    const Case cases[] = {
        {"Sprites/Red", {1, 1}, {0.5f, 0.5f}, true},      // viewBox in world units around the pivot
        {"Sprites/Corner", {2, 1}, {0, 0}, true},         // drawing origin at the bottom left
        {"Sprites/Pixels", {0.5f, 0.25f}, {0.5f, 0.5f}, true}, // 64 x 32 px, no viewBox
        {"Sprites/Green", {0.25f, 0.5f}, {0.5f, 0.5f}, false}, // 32 x 64 px
        {"Sprites/Blue", {1, 1}, {0.5f, 0.5f}, false},    // 16 x 16 px, but the catalogue says 1 x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto sprite = engine::SpriteLibrary::Load(c.path);
        ASSERT_NE(sprite, nullptr);
        ExpectNear(sprite->GetSize(), c.size);
        ExpectNear(sprite->GetPivot(), c.pivot);
        EXPECT_EQ(sprite->IsVector(), c.isVector);
        // A second load must return the same object, not an equal copy.
        EXPECT_EQ(engine::SpriteLibrary::Load(c.path), sprite);
    }
    EXPECT_FLOAT_EQ(engine::SpriteLibrary::Load("Sprites/Blue")->GetPixelsPerUnit(), 16.0f);
}

TEST_F(SpriteTest, MissingAndMalformedSpritesAreNullAndMalformedOnesAreLogged)
{
    engine::LogCapture log;
    EXPECT_EQ(engine::SpriteLibrary::Load("Sprites/Nothing"), nullptr);
    EXPECT_EQ(engine::SpriteLibrary::Load("../Sprites/Red"), nullptr);
    // Has to stand before the malformed sprite is loaded: a missing file and a path leading
    // upwards give null silently, and only the broken one may add a line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine::SpriteLibrary::Load("Sprites/Broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Broken.svg: field 'viewBox'"), std::string::npos) << log.Lines()[0].text;
}

TEST(SvgHeaderTest, ReadsTheRootElementAndRejectsWhatIsNotAnSvg)
{
    // The svg tag inside the comment must be skipped, or the width would be 1. The text also mixes
    // both quote styles, a px suffix, and commas with spaces in the viewBox.
    auto h = engine::SvgHeader::Parse("<?xml version='1.0'?><!-- <svg width='1'> --><svg width='64px' height=\"32\" "
                                      "viewBox='-1,-2 4 8'><rect/></svg>",
                                      "a.svg");
    EXPECT_EQ(h.width, 64.0f);
    EXPECT_EQ(h.height, 32.0f);
    ASSERT_TRUE(h.viewBox);
    ExpectNear(h.viewBox->min, {-1, -2});
    // A viewBox gives its corner and then its size, so the maximum is -1 + 4 = 3 and -2 + 8 = 6.
    ExpectNear(h.viewBox->max, {3, 6});
    // A unit other than px leaves the width unset but is no error.
    EXPECT_FALSE(engine::SvgHeader::Parse("<svg width='10mm'>", "b.svg").width);
    for (const char* bad : {"", "<html>", "<svg viewBox='0 0 1'>", "<svg width=10>", "<svg width='10'", "<!-- <svg>"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::SvgHeader::Parse(bad, "c.svg"), engine::DataError);
    }
}

TEST_F(SpriteTest, VectorRastersFollowTheDensityInFewSteps)
{
    auto sprite = engine::SpriteLibrary::Load("Sprites/Corner");
    std::set<int> widths;
    int previous = 0;
    // The sprite is 2 units wide, so it needs 2 * density pixels. Four steps to an octave are a
    // factor of about 1.19 each, which bounds the excess; the - 1 and + 2 leave room for rounding
    // to whole pixels.
    for (float density = 10; density < 400; density *= 1.02f) {
        engine::RasterSize size = sprite->GetRasterSize(density);
        EXPECT_GE(size.width, 2 * density - 1) << density; // never coarser than the screen
        EXPECT_LE(size.width, 2 * density * 1.19f + 2) << density;
        EXPECT_GE(size.width, previous);
        previous = size.width;
        widths.insert(size.width);
    }
    EXPECT_LE(widths.size(), 22u); // about 5.3 octaves at four steps each
    EXPECT_EQ(sprite->GetRasterSize(1e6f).width, engine::Sprite::MAX_RASTER_SIDE);
    auto bitmap = engine::SpriteLibrary::Load("Sprites/Green");
    // A bitmap keeps its own pixel size whatever the density.
    EXPECT_EQ(bitmap->GetRasterSize(500), (engine::RasterSize{32, 64}));
}

TEST_F(SpriteTest, BoundsFollowPivotFlipRotationAndScale)
{
    struct Case {
        bool flipX;
        Vector2 scale;
        float rotation;
        Rect bounds;
    };
    // A 2 x 1 sprite with its pivot at the bottom left, placed at (1, 1).
    const Case cases[] = {
        {false, {1, 1}, 0, {{1, 1}, {3, 2}}},
        {true, {1, 1}, 0, {{-1, 1}, {1, 2}}},
        {false, {-1, 1}, 0, {{-1, 1}, {1, 2}}},
        {false, {2, 3}, 0, {{1, 1}, {5, 4}}},
        {false, {1, 1}, 90, {{0, 1}, {1, 3}}},
    };
    // One renderer serves all cases, so each must set flip, scale and rotation anew or it would
    // inherit the previous case's values.
    engine::SpriteRenderer* r = MakeSprite("Sprites/Corner", {1, 1, 0});
    for (const Case& c : cases) {
        r->SetFlip(c.flipX, r->GetFlipY());
        r->GetTransform().SetLocalScale({c.scale.x, c.scale.y, 1});
        r->GetTransform().SetRotation(c.rotation);
        Rect b = r->GetBounds();
        ExpectNear(b.min, c.bounds.min);
        ExpectNear(b.max, c.bounds.max);
    }
}

} // namespace
