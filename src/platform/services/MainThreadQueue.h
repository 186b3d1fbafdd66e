#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

// Results of services reach the game here: any thread may post, and the frame loop runs
// what is due between frames on the game thread. Times are real seconds of the clock the
// frame loop passes to RunDue; a delay counts from the latest RunDue.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Runs at the next RunDue.
    static void Post(Task task);
    static void PostAfter(double delaySeconds, Task task);
    // As above, but dropped if `guard` has expired by the time it is due, so a service
    // that is gone never gets called back.
    static void PostAfter(double delaySeconds, std::weak_ptr<const void> guard, Task task);

    // Runs every task due at `nowSeconds`, in due-time order, then posting order. Tasks
    // posted meanwhile wait for the next call. A task that throws is logged and skipped.
    static void RunDue(double nowSeconds);

    static size_t PendingCount();
    // Drops everything pending and forgets the time (tests).
    static void Clear();
};

} // namespace engine
