#pragma once
#include <bitset>
#include <cstddef>

namespace engine {

// Held, pressed-this-frame and released-this-frame flags of a set of buttons. A button
// changes at most once per frame, so that a press and release between two frames is
// seen as a press in one frame and a release in the next.
template <size_t N>
class ButtonStates {
public:
    void NewFrame()
    {
        _down.reset();
        _up.reset();
    }
    // False when the button already changed this frame; the caller keeps the change for
    // the next frame. Out-of-range buttons and repeats are accepted and ignored.
    bool Apply(size_t button, bool pressed)
    {
        if (button >= N || _held[button] == pressed) return true;
        if (_down[button] || _up[button]) return false;
        _held[button] = pressed;
        (pressed ? _down : _up)[button] = true;
        return true;
    }
    bool Held(size_t button) const { return button < N && _held[button]; }
    bool Down(size_t button) const { return button < N && _down[button]; }
    bool Up(size_t button) const { return button < N && _up[button]; }
    bool AnyDown() const { return _down.any(); }

private:
    std::bitset<N> _held;
    std::bitset<N> _down;
    std::bitset<N> _up;
};

} // namespace engine
