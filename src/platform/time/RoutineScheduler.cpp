/*
 * Drives each routine as a stack of coroutine handles, the innermost awaited child last. Start
 * runs it to its first wait; Tick polls that wait and resumes through Step, which notes when the
 * next one began. Cancelling marks a record and, unless it is running, frees its frames. Compact
 * erases marked records only when no Start or Tick is under way, so indexes and references hold
 * while routines start or stop one another.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/app/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler()
{
    for (auto& r : _records) DestroyFrames(*r);
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine, const TimeState& time)
{
    if (!routine.Valid()) return 0;
    auto record = std::make_unique<Record>();
    record->id = _nextId++;
    record->owner = &owner;
    record->stack.push_back(routine.Release());
    Record& r = *record;
    _records.push_back(std::move(record));
    // Keeps Compact from erasing this record while Step still uses it, should the routine stop
    // itself.
    ++_tickDepth;
    bool alive = Step(r, time, false);
    --_tickDepth;
    if (!alive) {
        Cancel(r);
        Compact();
        return 0;
    }
    return r.id;
}

void RoutineScheduler::Stop(uint64_t id)
{
    for (auto& r : _records)
        if (r->id == id) Cancel(*r);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    // Asked for every component that goes: most have no routine, and nothing to compact.
    bool stopped = false;
    for (auto& r : _records)
        if (r->owner == &owner) {
            Cancel(*r);
            stopped = true;
        }
    if (stopped) Compact();
}

size_t RoutineScheduler::Count() const
{
    return static_cast<size_t>(std::count_if(_records.begin(), _records.end(),
                                             [](const auto& r) { return !r->cancelled; }));
}

void RoutineScheduler::Tick(const TimeState& time, bool endOfFrame)
{
    ++_tickDepth;
    // Routines started during this pass land beyond count: they have already run to their first
    // wait and are looked at in a later pass.
    size_t count = _records.size();
    for (size_t i = 0; i < count && i < _records.size(); ++i) {
        Record& r = *_records[i];
        if (r.cancelled || !Ready(r, time, endOfFrame)) continue;
        if (!r.owner->GetGameObject().GetActiveInHierarchy()) {
            Cancel(r);
            continue;
        }
        if (!Step(r, time, endOfFrame)) Cancel(r);
    }
    --_tickDepth;
    Compact();
}

bool RoutineScheduler::Ready(const Record& r, const TimeState& time, bool endOfFrame) const
{
    const Routine::promise_type& p = r.stack.back().promise();
    if (p.waitKind == WaitKind::EndOfFrame) {
        // Posted in frame 5's main pass, it resumes at the end of frame 5; posted in that end
        // pass, at the end of frame 6.
        return endOfFrame && (time.frameCount > r.postedFrame || !r.postedAtEndOfFrame);
    }
    // Even a wait of zero seconds lasts until a later frame.
    if (endOfFrame || time.frameCount <= r.postedFrame) return false;
    switch (p.waitKind) {
    case WaitKind::ScaledSeconds: return time.gameTime >= r.wakeTime;
    case WaitKind::RealSeconds: return time.realTime >= r.wakeTime;
    case WaitKind::Until: return !p.condition || p.condition();
    default: return true;
    }
}

bool RoutineScheduler::Step(Record& r, const TimeState& time, bool endOfFrame)
{
    while (!r.stack.empty()) {
        Routine::Handle top = r.stack.back();
        r.running = true;
        top.resume();
        r.running = false;
        if (r.cancelled) return false;
        Routine::promise_type& p = top.promise();
        // Checked before done(), which is also true after a throw: a child's failure ends the
        // whole routine instead of resuming its parent.
        if (p.failure) {
            try {
                std::rethrow_exception(p.failure);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine stopped by an error: ") + e.what());
            } catch (...) {
                Log::Error("Routine stopped by an unknown error");
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            r.stack.pop_back();
            continue; // the parent goes on at once
        }
        if (p.waitKind == WaitKind::Child) {
            // The child runs on the next turn of the loop; clearing p.child leaves the stack its
            // sole owner, so it is not destroyed twice. An empty Routine is no wait: the parent
            // resumes at once.
            if (p.child) r.stack.push_back(std::exchange(p.child, {}));
            else p.waitKind = WaitKind::NextFrame;
            continue;
        }
        r.postedFrame = time.frameCount;
        r.postedAtEndOfFrame = endOfFrame;
        if (p.waitKind == WaitKind::ScaledSeconds) r.wakeTime = time.gameTime + p.waitSeconds;
        if (p.waitKind == WaitKind::RealSeconds) r.wakeTime = time.realTime + p.waitSeconds;
        return true;
    }
    return false;
}

void RoutineScheduler::Cancel(Record& r)
{
    if (r.cancelled) return;
    r.cancelled = true;
    // A routine that stops itself is torn down once it has suspended.
    if (!r.running) DestroyFrames(r);
}

void RoutineScheduler::DestroyFrames(Record& r)
{
    while (!r.stack.empty()) {
        Routine::Handle h = r.stack.back();
        r.stack.pop_back();
        // A routine that stopped itself and then awaited a child left that child here, never
        // pushed on the stack.
        if (h.promise().child) h.promise().child.destroy();
        h.destroy();
    }
}

void RoutineScheduler::Compact()
{
    if (_tickDepth > 0) return;
    // Routines that stopped themselves still hold their frames, and erasing a Record does not
    // destroy its handles.
    for (auto& r : _records)
        if (r->cancelled && !r->stack.empty() && !r->running) DestroyFrames(*r);
    std::erase_if(_records, [](const auto& r) { return r->cancelled && !r->running; });
}

} // namespace engine
