/*
 * Draws a red label on a 400 by 200 software canvas and judges it by the pixels read back. Paint()
 * renders the runtime's canvases and returns the box around whatever is not black; the test then
 * changes alignment, text and wrapping on one label and checks the boxes. The label is kept
 * throughout, so a step starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"

#include "CanvasFixture.h"
#include "SoftwareCanvas.h"

namespace {

class TextLabelTest : public CanvasFixture {
protected:
    TextLabelTest()
    {
        SetScreen(400, 200);
        canvas->GetComponent<engine::Canvas>()->referenceResolution = {200, 100};
        label = Element("label", canvas, {0, 0}, {200, 100})->GetGameObject().AddComponent<engine::TextLabel>();
        label->text = "Hi";
        label->fontSize = 30;
        label->color = {1, 0, 0, 1};
    }
    // The runtime is dropped here because the members of this class, the canvas among them, are
    // destroyed before those of the base class.
    ~TextLabelTest() override { runtime.reset(); }
    // The box around every lit pixel, from the bottom left.
    struct Ink {
        // The limits start inverted, so the first lit pixel sets all four; a blank picture leaves
        // maxX at -1.
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        bool anyGreenOrBlue = false;
    };
    Ink Paint()
    {
        out.Paint(*runtime);
        Ink ink;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                Uint32 c = out.At(x, y);
                if (c == 0) continue;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                // Red on black keeps the low 16 bits zero even at a softened edge: 0x800000 &
                // 0xFFFF is 0.
                ink.anyGreenOrBlue |= (c & 0xFFFF) != 0;
            }
        return ink;
    }
    SoftwareCanvas out{400, 200};
    engine::TextLabel* label;
};

TEST_F(TextLabelTest, TextIsDrawnInItsColourWhereItsAlignmentPutsIt)
{
    // Canvas units are two pixels here: 30 units of type are about 60 pixels tall.
    Ink upperLeft = Paint();
    ASSERT_GE(upperLeft.maxX, 0) << "nothing drawn";
    EXPECT_FALSE(upperLeft.anyGreenOrBlue);
    EXPECT_LT(upperLeft.minX, 12);
    EXPECT_GT(upperLeft.maxY, 180);
    EXPECT_GT(upperLeft.maxY - upperLeft.minY, 35);
    EXPECT_LT(upperLeft.maxX, 120);

    label->alignment = engine::TextAnchor::LowerRight;
    Ink lowerRight = Paint();
    EXPECT_GT(lowerRight.maxX, 385);
    EXPECT_LT(lowerRight.minY, 20);
    EXPECT_NEAR(lowerRight.maxX - lowerRight.minX, upperLeft.maxX - upperLeft.minX, 2);

    // A long text wraps inside the rectangle; without wrapping it runs past it.
    label->alignment = engine::TextAnchor::UpperLeft;
    label->text = "Mission completed with every award";
    Ink wrapped = Paint();
    EXPECT_LT(wrapped.minY, 150);
    EXPECT_LE(wrapped.maxX, 400);
    label->wrap = false;
    Ink single = Paint();
    EXPECT_GT(single.minY, 130);

    label->text.clear();
    EXPECT_EQ(Paint().maxX, -1);
}

} // namespace
