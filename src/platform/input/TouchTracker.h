#pragma once
#include <vector>

#include "platform/input/Touch.h"

namespace engine {

// The list of touches, in the order the fingers landed, with their phases for the
// current frame. A finger begins and ends in different frames: a change that would
// make it do both in one frame is refused, and the caller offers it again next frame.
class TouchTracker {
public:
    // Drops the touches that ended last frame and marks the others stationary.
    void NewFrame();
    // Each returns false when the change has to wait for the next frame.
    bool Press(int fingerId, Vector2 position);
    bool Move(int fingerId, Vector2 position);
    bool Lift(int fingerId, Vector2 position, bool canceled);

    int Count() const { return static_cast<int>(_touches.size()); }
    const Touch& Get(int index) const { return _touches.at(static_cast<size_t>(index)).touch; }

private:
    struct Tracked {
        Touch touch;
        Vector2 frameStart;
    };
    Tracked* Find(int fingerId);
    static bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
    static void MoveTo(Tracked& t, Vector2 position);

    std::vector<Tracked> _touches;
};

} // namespace engine
