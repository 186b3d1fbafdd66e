#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/Routine.h"

namespace engine {

class Component;
struct TimeState;

// Runs the delayed routines of one runtime. Each routine belongs to a component; the
// runtime cancels a component's routines before the component is disabled by
// deactivation or destroyed, so a routine never resumes into a dead object.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; returns its id (0 if it ended already).
    uint64_t Start(Component& owner, Routine routine, const TimeState& time);
    void Stop(uint64_t id);
    void StopAll(const Component& owner);
    // Resumes the routines whose wait is over: the frame's pass, or the end-of-frame pass.
    void Tick(const TimeState& time, bool endOfFrame);
    size_t Count() const;

private:
    struct Record {
        uint64_t id = 0;
        const Component* owner = nullptr;
        std::vector<Routine::Handle> stack;
        int64_t postedFrame = 0;
        bool postedAtEndOfFrame = false;
        double wakeTime = 0.0;
        bool running = false;
        bool cancelled = false;
    };

    // Resumes until the routine waits again; false when it has ended.
    bool Step(Record& record, const TimeState& time, bool endOfFrame);
    bool Ready(const Record& record, const TimeState& time, bool endOfFrame) const;
    void Cancel(Record& record);
    static void DestroyFrames(Record& record);
    void Compact();

    std::vector<std::unique_ptr<Record>> _records;
    uint64_t _nextId = 1;
    int _tickDepth = 0;
};

} // namespace engine
