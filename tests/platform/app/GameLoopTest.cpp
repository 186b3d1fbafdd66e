/*
 * Runs the whole game loop headless for a few frames and judges it by its exit code, the captured
 * log and what callbacks noted during the run. The fixture writes small scenes to a temporary
 * content folder, and each run builds a new GameLoop from the shared options, so a test changes
 * the options between runs to record, replay or reseed. A replay is checked by recording a session
 * first and then feeding the same file back as input.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/GameLoop.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// Headless runs of a few frames, each starting the scene the case names.
class GameLoopTest : public testing::Test {
protected:
    // Members are constructed before this body runs, so the folders exist and the log is already
    // capturing here.
    GameLoopTest()
    {
        Log::SetEchoToStandardError(false);
        Resources::SetContentRoot(content.Path());
        std::filesystem::create_directories(content.Path() / "Scenes");
        content.Write("Scenes/good.json", R"({"objects": [{"name": "A"}]})");
        // This is well-formed JSON, so the failure has to come from the component type and not
        // from parsing.
        content.Write("Scenes/broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
        content.Write("Scenes/holes.json", R"({"objects": [{"name": "A", "template": "Missing"},)");
        options.headless = true;
        options.frames = 3;
        options.width = 64;
        options.height = 36;
        options.dataDir = data.Path();
        options.cacheDir = data.Path();
    }
    // The content root and the log echo are static settings that outlive the fixture, so they are
    // put back for later tests. This body runs before the members are destroyed, so the root has
    // left the temporary folder by then.
    ~GameLoopTest() override
    {
        Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        Log::SetEchoToStandardError(true);
    }
    // Returns the loop's exit code. The result of LoadSceneNow is dropped on purpose of the
    // callback's shape: a failed load has to reach the exit code through the loop itself.
    int Run(const std::string& scene, StateCheckpoints::Fingerprint fingerprint = {})
    {
        GameLoop loop(options);
        loop.SetStateFingerprint(std::move(fingerprint));
        return loop.Run([&](Runtime& runtime) { runtime.GetSystem<SceneManager>().LoadSceneNow(scene); });
    }

    TempFolder content;
    TempFolder data;
    CommandLineOptions options;
    LogCapture log;
};

TEST_F(GameLoopTest, AContentFileThatFailsToLoadEndsTheRunNonZero)
{
    EXPECT_EQ(Run("good"), 0);
    for (const char* scene : {"broken", "holes", "none"}) {
        EXPECT_EQ(Run(scene), 1) << scene;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'none' couldn't be loaded: no such scene"));
    EXPECT_EQ(Run("good"), 0) << "each run starts without the last one's failure";
}

// As on a phone, sound holds while the game is not in front (focus lost, minimised).
TEST_F(GameLoopTest, SoundHoldsWhileTheGameHasNoFocus)
{
    std::vector<bool> paused;
    GameLoop loop(options);
    // The state is read right after each call, inside the start callback, so pausing has to take
    // effect at once and not on a later frame.
    loop.Run([&](Runtime& runtime) {
        runtime.GetSystem<SceneManager>().LoadSceneNow("good");
        paused.push_back(AudioDevice::IsPaused());
        Application::SetFocused(false);
        paused.push_back(AudioDevice::IsPaused());
        Application::SetFocused(true);
        paused.push_back(AudioDevice::IsPaused());
    });
    EXPECT_EQ(paused, (std::vector<bool>{false, true, false}));
}

// The world as the fingerprint sees it: the frame, and from a frame on something the input
// does not decide, as a clock or a memory address would be.
struct World {
    // A negative value means the states never part.
    int64_t partFrom = -1;
    int64_t lastFrame = 0;
    uint64_t operator()(const Runtime&)
    {
        lastFrame = Time::FrameCount();
        // With partFrom at 100, count 60 still gives 420 as recorded, while count 120 gives 841
        // instead of 840.
        return static_cast<uint64_t>(lastFrame) * 7 + (partFrom >= 0 && lastFrame >= partFrom ? 1 : 0);
    }
};

TEST_F(GameLoopTest, AReplayComparesTheRecordedStatesAndStopsAfterTheFirstThatDiffers)
{
    // Recordings are kept out of the data folder, which holds the game's own files only.
    const TempFolder scripts;
    const std::filesystem::path recording = scripts.Path() / "session.txt";
    // States fall at frame counts 60, 120 and 180; a fourth would need 240 frames.
    options.frames = 200;
    options.seed = 5;
    options.record = recording;
    World world;
    // Passed by reference, so that lastFrame can be read after the run and a later change of
    // partFrom reaches the next one.
    EXPECT_EQ(Run("good", std::ref(world)), 0);
    EXPECT_EQ(InputScript::Load(recording).checkpoints.size(), 3u) << "once a second";

    // Recording is switched off before the same file becomes the input, and the seed is unset so
    // that it does not compete with the recorded one.
    options.record.clear();
    options.seed.reset();
    options.input = recording;
    EXPECT_EQ(Run("good", std::ref(world)), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "The replay matched all 3 states of its recording"));

    world.partFrom = 100;
    EXPECT_EQ(Run("good", std::ref(world)), 1);
    // The log spans all runs of this test, so the count stays at the one line from the matching
    // replay.
    EXPECT_EQ(log.Count("The replay matched all 3 states of its recording"), 1u);
    EXPECT_EQ(world.lastFrame, 120) << "the run stops after frame 119 (its 120th), the first state that differs";
    const auto parted = std::find_if(log.Lines().begin(), log.Lines().end(),
        [](const LogLine& l) { return l.level == LogLevel::Error && l.text.starts_with("The replay parts"); });
    ASSERT_NE(parted, log.Lines().end());
    EXPECT_TRUE(parted->text.starts_with("The replay parts from its recording after frame 119: state ")) << parted->text;

    // Another seed makes another session: nothing to compare.
    options.seed = 6;
    // partFrom is still 100, so a comparison would end this run with 1; the 0 shows that none was
    // made.
    EXPECT_EQ(Run("good", std::ref(world)), 0);
}

} // namespace
