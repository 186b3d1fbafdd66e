#include "platform/render/RasterWorker.h"

#include <system_error>
#include <utility>

#include <SDL_image.h>

namespace engine {

RasterWorker::~RasterWorker()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

bool RasterWorker::Request(uint64_t id, RasterSize size, Make make, bool urgent)
{
    if (!_thread.joinable()) {
        // The image reader sets itself up on first use, which is not safe to race.
        IMG_Init(IMG_INIT_PNG);
        try {
            _thread = std::thread(&RasterWorker::Run, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        std::lock_guard lock(_mutex);
        if (urgent) _jobs.insert(_jobs.begin() + static_cast<ptrdiff_t>(_urgent++), {id, size, std::move(make)});
        else _jobs.push_back({id, size, std::move(make)});
    }
    _wake.notify_one();
    return true;
}

std::vector<RasterWorker::Done> RasterWorker::TakeFinished()
{
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

void RasterWorker::Cancel()
{
    std::lock_guard lock(_mutex);
    _jobs.clear();
    _urgent = 0;
    _finished.clear();
    ++_generation;
}

void RasterWorker::WaitIdle()
{
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _jobs.empty() && !_busy; });
}

void RasterWorker::Run()
{
    // Rasters are made in the time frames leave over: on a busy core a frame comes first.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
        if (_stopping) {
            // SDL keeps its error text per thread and frees it only for threads it made.
            SDL_TLSCleanup();
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        if (_urgent) --_urgent;
        const uint64_t generation = _generation;
        _busy = true;
        lock.unlock();
        Done done{job.id, job.size, job.make(), {}};
        if (!done.raster) done.error = SDL_GetError();
        lock.lock();
        _busy = false;
        if (generation == _generation) _finished.push_back(std::move(done));
        if (_jobs.empty()) _idle.notify_all();
    }
}

} // namespace engine
