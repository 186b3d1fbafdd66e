#include <gtest/gtest.h>

#include <future>
#include <vector>

#include <SDL.h>

#include "platform/render/RasterWorker.h"

namespace raster_worker_test {
namespace {

engine::SurfacePtr Picture() { return engine::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)); }

// Jobs run in the order asked, urgent ones before the others still waiting, among
// themselves in their order.
TEST(RasterWorker, UrgentJobsGoBeforeTheOthersWaiting)
{
    engine::RasterWorker worker;
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::vector<uint64_t> order;
    auto job = [&](uint64_t id) {
        return [&order, id, open] {
            open.wait();
            order.push_back(id); // one worker thread: no race
            return Picture();
        };
    };
    ASSERT_TRUE(worker.Request(1, {}, job(1))); // under way while the rest are asked for
    ASSERT_TRUE(worker.Request(2, {}, job(2)));
    ASSERT_TRUE(worker.Request(3, {}, job(3)));
    ASSERT_TRUE(worker.Request(4, {}, job(4), true));
    ASSERT_TRUE(worker.Request(5, {}, job(5), true));
    gate.set_value();
    worker.WaitIdle();
    // The first may have started before the urgent ones came, or not.
    const std::vector<uint64_t> started{1, 4, 5, 2, 3}, waited{4, 5, 1, 2, 3};
    EXPECT_TRUE(order == started || order == waited) << order[0] << order[1] << order[2] << order[3] << order[4];
    std::vector<engine::RasterWorker::Done> done = worker.TakeFinished();
    ASSERT_EQ(done.size(), 5u);
    for (size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done[i].id, order[i]);
        EXPECT_TRUE(done[i].raster);
    }
}

} // namespace
} // namespace raster_worker_test
