/*
 * Drives coroutines on a component and reads their progress from a list of strings that they
 * append to. Each test makes one component through the fixture, starts its coroutines and then
 * steps the runtime with Frames, so timing is counted in frames. The earlier tests cover the kinds
 * of wait and nesting; the later ones cover how a coroutine ends or is refused a start.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"
#include "SceneFixture.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> steps;
    int* destroyedLocals = nullptr;

    // Lives as a local inside a coroutine, so its destructor shows that the suspended frame was
    // really destroyed and not merely left unresumed. A null counter turns the counting off.
    struct Guarded {
        int* counter;
        ~Guarded()
        {
            if (counter) ++*counter;
        }
    };

    Routine Scaled(float seconds)
    {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("scaled");
    }
    Routine Real(float seconds)
    {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real");
    }
    Routine ZeroWait()
    {
        co_await WaitForSeconds{0.0f};
        steps.push_back("zero");
    }
    Routine EndOfFrame()
    {
        co_await WaitForEndOfFrame{};
        steps.push_back("eof" + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        steps.push_back("eof" + std::to_string(Time::FrameCount()));
    }
    Routine Forever()
    {
        Guarded g{destroyedLocals};
        for (;;) {
            co_await WaitForNextFrame{};
            steps.push_back("tick");
        }
    }
    Routine Child()
    {
        co_await WaitForSeconds{0.1f};
        steps.push_back("child");
    }
    Routine Parent()
    {
        co_await Child();
        steps.push_back("parent");
    }
    Routine StopsItself()
    {
        // Deactivates the owner while this body is still running, before it has suspended, so the
        // stop arrives from inside the coroutine itself.
        steps.push_back("before");
        GetGameObject().SetActive(false);
        co_await WaitForNextFrame{};
        steps.push_back("never");
    }
};

class RoutineTest : public SceneFixture {
protected:
    Waiter* MakeWaiter()
    {
        return runtime->CreateGameObject("waiter")->AddComponent<Waiter>();
    }
};

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealWaitRunsOn)
{
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Scaled(0.5f));
    w->StartCoroutine(w->Real(0.5f));
    // Starting runs the body up to its first wait at once, so "begin" is present before any frame.
    EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    // The 60 frozen frames count for nothing. Still waiting after 29 frames and done by 32, a 0.5
    // s wait fits steps of about 1/60 s.
    Frames(29);
    EXPECT_EQ(w->steps.size(), 2u);
    Frames(3);
    EXPECT_EQ(w->steps.back(), "scaled");
}

TEST_F(RoutineTest, ZeroWaitResumesOnALaterFrame)
{
    Waiter* w = MakeWaiter();
    Frames(1);
    w->StartCoroutine(w->ZeroWait());
    EXPECT_TRUE(w->steps.empty());
    Frames(1);
    EXPECT_EQ(w->steps, std::vector<std::string>{"zero"});
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFramesWork)
{
    Waiter* w = MakeWaiter();
    Frames(1);
    w->StartCoroutine(w->EndOfFrame()); // started between frames 1 and 2
    Frames(2);
    // The second wait begins at the end of frame 2 and must not be met by that same frame end,
    // hence 3.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"eof2", "eof3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst)
{
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Parent());
    Frames(10);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, DiesForGoodOnDeactivation)
{
    int destroyed = 0;
    Waiter* w = MakeWaiter();
    w->destroyedLocals = &destroyed;
    w->StartCoroutine(w->Forever());
    Frames(2);
    EXPECT_EQ(w->steps.size(), 2u);
    w->GetGameObject().SetActive(false);
    // The locals are released inside SetActive, with no frame needed.
    EXPECT_EQ(destroyed, 1);
    w->GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(w->steps.size(), 2u);
    EXPECT_EQ(runtime->GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, DiesOnDestructionAndNeverTouchesFreedMemory)
{
    int destroyed = 0;
    Waiter* w = MakeWaiter();
    w->destroyedLocals = &destroyed;
    w->StartCoroutine(w->Forever());
    runtime->Destroy(&w->GetGameObject());
    Frames(1); // destroyed at the end of this frame
    EXPECT_EQ(destroyed, 1);
    Frames(3);
    EXPECT_EQ(runtime->GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsSafely)
{
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->StopsItself());
    // Reactivating gives a coroutine that was wrongly kept the chance to log "never".
    w->GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(w->steps, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, CannotStartOnInactiveObject)
{
    LogCapture log;
    Waiter* w = MakeWaiter();
    w->GetGameObject().SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(w->StartCoroutine(w->Forever()), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RoutineTest, StopCoroutineById)
{
    Waiter* w = MakeWaiter();
    uint64_t id = w->StartCoroutine(w->Forever());
    Frames(1);
    w->StopCoroutine(id);
    Frames(2);
    EXPECT_EQ(w->steps.size(), 1u);
}

} // namespace
