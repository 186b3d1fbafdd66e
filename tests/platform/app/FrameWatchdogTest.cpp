/*
 * Checks that a frame running past its limit is reported from a second thread, and that memory
 * figures are read from the text of a process status. Start and end calls bracket a frame; a frame
 * that is started and not ended counts as hung.
 */
#include "platform/app/FrameWatchdog.h"
#include "platform/app/ProcessMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using engine::FrameWatchdog;

TEST(FrameWatchdog, ReportsAFrameThatRunsPastTheLimitAndNotOneThatEnded)
{
    // Atomic because the watcher's thread writes it while the test reads it. It is declared before
    // the watchdog, so it outlives the callback that refers to it.
    std::atomic<int64_t> hung{-1};
    FrameWatchdog watchdog(0.05, [&](int64_t frame, double seconds) {
        EXPECT_GE(seconds, 0.05);
        hung = frame;
    });
    watchdog.FrameStarted(1);
    watchdog.FrameEnded();
    // Frame 2 is never ended. The loop below gives the report up to 10 seconds (200 times 50 ms)
    // and leaves as soon as it arrives.
    watchdog.FrameStarted(2);
    // A hung frame: waits for the report (the watcher looks every 100 ms).
    for (int i = 0; i < 200 && hung < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(hung, 2);
}

TEST(FrameWatchdog, AZeroLimitWatchesNothing)
{
    FrameWatchdog watchdog(0.0, [](int64_t, double) { ADD_FAILURE() << "no watcher should run"; });
    watchdog.FrameStarted(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

TEST(ProcessMemory, ReadsTheKilobytesOfAStatusLine)
{
    // VmHWMx comes before VmHWM, so a match on the start of the name alone would give 1. A field
    // without a number, or one that is absent, reads as 0.
    const char* status = "Name:\ttankraid\nVmHWMx:\t1 kB\nVmHWM:\t  171234 kB\nVmRSS:\t99 kB\nVmBad:\tkB\n";
    EXPECT_EQ(engine::ProcessMemory::FieldKilobytes(status, "VmHWM"), 171234);
    EXPECT_EQ(engine::ProcessMemory::FieldKilobytes(status, "VmRSS"), 99);
    EXPECT_EQ(engine::ProcessMemory::FieldKilobytes(status, "VmBad"), 0);
    EXPECT_EQ(engine::ProcessMemory::FieldKilobytes(status, "VmSwap"), 0);
    EXPECT_GT(engine::ProcessMemory::PeakResidentKilobytes(), 0);
    EXPECT_GE(engine::ProcessMemory::PeakResidentKilobytes(), engine::ProcessMemory::ResidentKilobytes());
}
