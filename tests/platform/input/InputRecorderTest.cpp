/*
 * Tests the recording of live input into a script that can be replayed. Each injected event passes
 * through the input system to an observer, which hands it to the recorder with its frame number;
 * the test then loads the written file back and compares its events as text. Further cases cover
 * events a script cannot express, the limit on their number, and files that cannot be opened or
 * written.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/app/InputScript.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"

#include "SceneFixture.h"

using engine::InputEvent;
using engine::InputRecorder;
using engine::InputScript;
using engine::InputSystem;
using engine::TouchPhase;

namespace {

std::string Events(const InputScript::Result& script)
{
    std::string text;
    for (const auto& e : script.events) text += InputScript::Format(e) + "\n";
    return text;
}

// Opens the recorder with seed 77 and attaches it to the input queue, so tests only inject events.
// `folder` must stay declared before `file`, whose initial value is built from it.
class InputRecorderTest : public SceneFixture {
protected:
    InputRecorderTest() : input(runtime->GetSystem<InputSystem>())
    {
        input.SetScreen({800, 600, 1.0f, {}});
        std::string error;
        EXPECT_TRUE(recorder.Open(file, 77, &error)) << error;
        input.SetQueueObserver([this](const InputEvent& e, int64_t frame) { recorder.Record(e, frame, 600); });
    }

    TempFolder folder;
    std::filesystem::path file = folder.Path() / "session.txt";
    InputSystem& input;
    InputRecorder recorder;
};

TEST_F(InputRecorderTest, WritesWhatAReplayFeedsBackOnTheFramesThatApplyIt)
{
    input.InjectTouch(TouchPhase::Began, 0, {100, 500});
    Frames(2);
    input.InjectTouch(TouchPhase::Moved, 0, {120.5f, 480});
    input.InjectKey(SDL_SCANCODE_W, true);
    input.InjectGamepadButton(5, SDL_CONTROLLER_BUTTON_START, true);
    input.InjectGamepadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -0.25f);
    input.InjectGamepadAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -0.5f);
    Frames(1);
    // Queued by a component during frame 3: frame 4 applies it.
    runtime->Frame();
    input.InjectTouch(TouchPhase::Canceled, 0, {-20, 700});
    input.InjectTouch(TouchPhase::Began, engine::Touch::MOUSE_FINGER_ID, {1, 599});

    // Every line is on disk before the recorder closes, as after a crash.
    const InputScript::Result script = InputScript::Load(file);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.seed, 77u);
    // An event carries the number of frames run before it: 2 after Frames(2), 4 after two more. y
    // is flipped against the height of 600, so 500 becomes 100. Out-of-range values are clamped:
    // the trigger's -0.5 to 0, and (-20, 700), which flips to (-20, -100), to 0 0. A canceled
    // touch is written as up.
    EXPECT_EQ(Events(script),
        "0 touch down 0 100 100\n"
        "2 touch move 0 120.5 120\n"
        "2 key down w\n"
        "2 pad button down start\n"
        "2 pad axis lefty -0.25\n"
        "2 pad axis righttrigger 0\n"
        "4 touch up 0 0 0\n"
        "4 touch down mouse 1 1\n");
    recorder.Close(5);
    EXPECT_TRUE(InputScript::Load(file).Ok());
    EXPECT_FALSE(recorder.IsOpen());
}

TEST_F(InputRecorderTest, LeavesOutWhatAScriptCannotSay)
{
    input.InjectKey(SDL_SCANCODE_KP_5, true);
    input.InjectTouch(TouchPhase::Began, 12, {1, 1});
    input.InjectGamepadButton(0, SDL_CONTROLLER_BUTTON_TOUCHPAD, true);
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    const InputScript::Result script = InputScript::Load(file);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(Events(script), "0 key down space\n");
    EXPECT_EQ(recorder.RecordedEvents(), 1);
}

TEST_F(InputRecorderTest, StopsBeforeTheScriptWouldBeTooLongToReplay)
{
    // The loop includes its upper bound, so it injects one event more than a script may hold; that
    // last one must be left out.
    for (size_t i = 0; i <= InputScript::MAX_EVENTS; ++i) input.InjectKey(SDL_SCANCODE_A, i % 2 == 0);
    const InputScript::Result script = InputScript::Load(file);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.events.size(), InputScript::MAX_EVENTS);
}

TEST_F(InputRecorderTest, AFolderThatIsNotThereIsReported)
{
    InputRecorder other;
    std::string error;
    EXPECT_FALSE(other.Open(folder.Path() / "missing" / "x.txt", 1, &error));
    EXPECT_FALSE(error.empty());
}

// The disk fills up mid-run: the recorder says so once and the run goes on without it;
// a target that takes nothing at all (/dev/full) is refused when it opens.
TEST_F(InputRecorderTest, ARecordingThatCannotBeWrittenStopsOnceAndTheRunGoesOn)
{
    engine::LogCapture log;
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Once the
    // signal is ignored, the write fails with an error the recorder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    // Only 40 more bytes fit, so writing fails early in the twenty rounds and the remaining ones
    // run without a recording. Only the soft limit is lowered, so it can be raised again.
    small.rlim_cur = std::filesystem::file_size(file) + 40;
    setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 20; ++i) {
        input.InjectKey(SDL_SCANCODE_W, i % 2 == 0);
        Frames(1);
        recorder.Checkpoint(i, 7);
    }
    recorder.Close(20);
    setrlimit(RLIMIT_FSIZE, &original);
    size_t errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(recorder.IsOpen());

    if (access("/dev/full", W_OK) == 0) {
        InputRecorder full;
        std::string error;
        EXPECT_FALSE(full.Open("/dev/full", 1, &error));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_FALSE(full.IsOpen());
        full.Close(1);
    }
}

} // namespace
