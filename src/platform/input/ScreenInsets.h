#pragma once

namespace engine {

// The edges of the output that notches and rounded corners cover, in window points, as the
// host reports them: a page has the browser's safe-area insets, a desktop window none.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool IsNone() const { return left <= 0.0f && top <= 0.0f && right <= 0.0f && bottom <= 0.0f; }
    static ScreenInsets Current();
};

} // namespace engine
