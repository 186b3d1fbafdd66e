/*
 * Keeps the touches of the current frame and moves each through its phases. NewFrame must run
 * before the frame's changes, since it drops ended touches and sets the baseline for deltas.
 * Press, Move and Lift then edit the entry or return false to be offered again.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace engine {

void TouchTracker::NewFrame()
{
    std::erase_if(_touches, [](const Tracked& t) { return HasEnded(t.touch); });
    for (Tracked& t : _touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.frameStart = t.touch.position;
    }
}

TouchTracker::Tracked* TouchTracker::Find(int fingerId)
{
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Tracked& t) { return t.touch.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

void TouchTracker::MoveTo(Tracked& t, Vector2 position)
{
    t.touch.position = position;
    // A touch that began this frame keeps phase Began and no delta.
    if (t.touch.phase == TouchPhase::Began) return;
    // Measured from the frame's start, not the last event: moves from x 10 to 14 and then 17 give
    // 7.
    t.touch.deltaPosition = position - t.frameStart;
    if (t.touch.deltaPosition != Vector2{}) t.touch.phase = TouchPhase::Moved;
}

bool TouchTracker::Press(int fingerId, Vector2 position)
{
    Tracked* t = Find(fingerId);
    if (!t) {
        _touches.push_back({Touch{fingerId, position, {}, TouchPhase::Began}, position});
        return true;
    }
    // The id is reused by a new contact while the old one is still listed as ended.
    if (HasEnded(t->touch)) return false;
    MoveTo(*t, position);
    return true;
}

bool TouchTracker::Move(int fingerId, Vector2 position)
{
    Tracked* t = Find(fingerId);
    // A move without a contact is consumed, as waiting would not help.
    if (!t) return true;
    if (HasEnded(t->touch)) return false;
    MoveTo(*t, position);
    return true;
}

bool TouchTracker::Lift(int fingerId, Vector2 position, bool canceled)
{
    Tracked* t = Find(fingerId);
    if (!t || HasEnded(t->touch)) return true;
    // Ending now would hide the Began phase, so the lift waits one frame.
    if (t->touch.phase == TouchPhase::Began) return false;
    MoveTo(*t, position);
    t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

} // namespace engine
