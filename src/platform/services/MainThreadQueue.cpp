/*
 * Holds tasks in one process-wide map, ordered by due time and then posting number, behind a
 * mutex. The posting functions all go through Add, which counts delays from the time last given to
 * RunDue; RunDue moves out what is due and runs it on the calling thread.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/app/Log.h"

#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {
// No guard means the task runs regardless, while an expired guard means it is dropped. A bare
// weak_ptr could not tell these apart, since an empty one also counts as expired.
struct Entry {
    std::optional<std::weak_ptr<const void>> guard;
    MainThreadQueue::Task task;
};

struct QueueState {
    std::mutex mutex;
    double now = 0.0;
    uint64_t sequence = 0;
    std::map<std::pair<double, uint64_t>, Entry> entries;
};
// Never destroyed: a service's worker may still post while statics are torn down at exit.
QueueState& State()
{
    static QueueState* state = new QueueState;
    return *state;
}

void Add(double delaySeconds, std::optional<std::weak_ptr<const void>> guard, MainThreadQueue::Task task)
{
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    // A negative delay counts as zero. With now at 10.0, a delay of 2.5 is due at 12.5.
    const double due = s.now + (delaySeconds > 0.0 ? delaySeconds : 0.0);
    s.entries.emplace(std::pair(due, s.sequence++), Entry{std::move(guard), std::move(task)});
}
} // namespace

void MainThreadQueue::Post(Task task) { Add(0.0, std::nullopt, std::move(task)); }

void MainThreadQueue::PostAfter(double delaySeconds, Task task)
{
    Add(delaySeconds, std::nullopt, std::move(task));
}

void MainThreadQueue::PostAfter(double delaySeconds, std::weak_ptr<const void> guard, Task task)
{
    Add(delaySeconds, std::move(guard), std::move(task));
}

void MainThreadQueue::RunDue(double nowSeconds)
{
    // Tasks run from this local list after the mutex is released, because a task may post again
    // and Add takes the same lock.
    std::vector<Entry> due;
    {
        QueueState& s = State();
        std::lock_guard lock(s.mutex);
        s.now = nowSeconds;
        // The largest sequence number makes the range include entries due exactly at nowSeconds.
        auto end = s.entries.upper_bound({nowSeconds, UINT64_MAX});
        for (auto it = s.entries.begin(); it != end; ++it) due.push_back(std::move(it->second));
        s.entries.erase(s.entries.begin(), end);
    }
    for (Entry& entry : due) {
        if (entry.guard && entry.guard->expired()) continue;
        try {
            entry.task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Service callback failed: ") + e.what());
        }
    }
}

size_t MainThreadQueue::PendingCount()
{
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

void MainThreadQueue::Clear()
{
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.now = 0.0;
}

} // namespace engine
