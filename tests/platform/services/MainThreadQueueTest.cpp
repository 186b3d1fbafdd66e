/*
 * Checks the queue that carries service callbacks to the game thread. Any thread may post, but
 * tasks run only inside RunDue, which takes the current time as an argument, so the tests need no
 * waiting. The queue is static, hence the Clear before and after each test.
 */
#include "platform/app/Log.h"
#include "platform/services/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace engine;

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
    std::vector<std::string> ran;
    std::function<void()> Record(std::string name)
    {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(MainThreadQueueTest, RunsWhatIsDueInTimeThenPostingOrder)
{
    // Sets the queue's time to 10, from which delays count: "late" is due at 11.0 and "middle" at
    // 10.5.
    MainThreadQueue::RunDue(10.0);
    MainThreadQueue::PostAfter(1.0, Record("late"));
    MainThreadQueue::Post(Record("first"));
    MainThreadQueue::PostAfter(0.5, Record("middle"));
    MainThreadQueue::Post(Record("second"));

    MainThreadQueue::RunDue(10.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // Past 10.5 but short of 11.0, so only "middle" joins.
    MainThreadQueue::RunDue(10.9);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "middle"}));
    MainThreadQueue::RunDue(11.0);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, TaskPostedWhileRunningWaitsForTheNextDrain)
{
    MainThreadQueue::Post([this] {
        ran.push_back("outer");
        // Running this in the same drain would let a task that reposts itself keep RunDue from
        // ever returning.
        MainThreadQueue::Post(Record("inner"));
    });
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, ExpiredGuardDropsTheTask)
{
    auto alive = std::make_shared<int>(0);
    MainThreadQueue::PostAfter(0.0, alive, Record("kept"));
    auto gone = std::make_shared<int>(0);
    MainThreadQueue::PostAfter(0.0, gone, Record("dropped"));
    // Drops the last owner before the drain; alive still has one, so its task runs.
    gone.reset();
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

TEST_F(MainThreadQueueTest, ThrowingTaskIsLoggedAndTheRestRun)
{
    LogCapture log;
    MainThreadQueue::Post([] { throw std::runtime_error("gone object"); });
    MainThreadQueue::Post(Record("after"));
    MainThreadQueue::RunDue(0.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service callback failed: gone object"));
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

TEST_F(MainThreadQueueTest, WorkerThreadsPostForTheGameThread)
{
    std::vector<std::thread> workers;
    int count = 0;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            // The plain int is enough: workers only post, and the increments all run on this
            // thread in RunDue.
            for (int j = 0; j < 100; ++j) MainThreadQueue::Post([&] { ++count; });
        });
    // All 400 posts must be in before the drain.
    for (auto& w : workers) w.join();
    EXPECT_EQ(count, 0);
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(count, 400);
}
