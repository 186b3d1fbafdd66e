#pragma once
#include <vector>

#include "platform/input/ScreenRect.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/ImageFillMethod.h"

namespace engine {

// The shape of the filled part of an image's rectangle.
class ImageFill {
public:
    struct Part {
        ScreenRect area;
        // The same part of the sprite, 0..1 across it.
        ScreenRect uv;
    };
    // Horizontal and vertical fills; the amount is clamped to 0..1.
    static Part Linear(const ScreenRect& rect, ImageFillMethod method, int origin, float amount);
    // Radial fills as triangles about the centre point of the method; empty for nothing.
    static std::vector<CanvasVertex> Radial(const ScreenRect& rect, ImageFillMethod method, int origin, float amount,
                                            bool clockwise);
};

} // namespace engine
