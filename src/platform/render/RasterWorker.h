#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

// Rasterises sprites on a thread of its own, at low priority, in the order asked, so that
// a raster never holds up a frame; the game thread takes the finished ones between frames. Each job
// keeps a copy of its sprite, so the sprite may go meanwhile.
class RasterWorker {
public:
    struct Done {
        uint64_t serial = 0;
        std::string path;
        RasterSize size;
        // Null when the sprite could not be rasterised; `error` says why.
        SurfacePtr raster;
        std::string error;
    };

    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // False when no thread can be started: the caller rasterises itself.
    bool Request(const Sprite& sprite, RasterSize size);
    // The rasters finished since the last call.
    std::vector<Done> TakeFinished();
    // Forgets the jobs not started and the rasters not taken.
    void Cancel();
    // Waits until every job asked for has finished (for tests).
    void WaitIdle();

private:
    struct Job {
        Sprite sprite;
        RasterSize size;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    std::vector<Done> _finished;
    // Bumped by Cancel, so a raster under way when it came is thrown away.
    uint64_t _generation = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
