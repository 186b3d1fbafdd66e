#pragma once
#include "platform/input/ScreenRect.h"

namespace engine {

// The output the player looks at and touches: its size in pixels, how many pixels a
// window point covers (mouse coordinates come in points), and the part of it that is
// safe from notches and rounded corners (empty: all of it).
struct ScreenMetrics {
    int width = 1920;
    int height = 1080;
    float pixelsPerPoint = 1.0f;
    ScreenRect safeArea;

    ScreenRect Full() const { return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}; }
    ScreenRect SafeArea() const { return safeArea.IsEmpty() ? Full() : ScreenRect::Intersection(safeArea, Full()); }
};

} // namespace engine
