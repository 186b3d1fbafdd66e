#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

// A runtime on a virtual clock at 60 frames per second.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
    {
        auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
        virtualClock = clock.get();
        runtime = std::make_unique<engine::Runtime>(std::move(clock));
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime->Frame();
    }
    engine::VirtualClock* virtualClock;
    std::unique_ptr<engine::Runtime> runtime;
};
