#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

// Makes pictures (sprite rasters, decoded atlas pages) on a thread of its own, at low
// priority, in the order asked, so that none holds up a frame; the game thread takes the
// finished ones between frames. Each job keeps what it needs, so its source may go
// meanwhile.
class RasterWorker {
public:
    // A job's work: the picture, or null with SDL_GetError saying why.
    using Make = std::function<SurfacePtr()>;
    struct Done {
        // As asked: what the caller knows the job by.
        uint64_t id = 0;
        RasterSize size;
        // Null when it could not be made; `error` says why.
        SurfacePtr raster;
        std::string error;
    };

    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // False when no thread can be started: the caller makes it itself. An `urgent` job goes
    // before the others waiting (after the urgent ones asked for before it).
    bool Request(uint64_t id, RasterSize size, Make make, bool urgent = false);
    // The jobs finished since the last call.
    std::vector<Done> TakeFinished();
    // Forgets the jobs not started and the results not taken.
    void Cancel();
    // Waits until every job asked for has finished (for tests).
    void WaitIdle();

private:
    struct Job {
        uint64_t id;
        RasterSize size;
        Make make;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    // How many of the jobs at the front are urgent.
    size_t _urgent = 0;
    std::vector<Done> _finished;
    // Bumped by Cancel, so a job under way when it came is thrown away.
    uint64_t _generation = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
