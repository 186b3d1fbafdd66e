// A scene loaded in steps: read, prepared a fixed number of items a frame, then swapped in
// whole at the end of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "SceneFixture.h"
#include "TempFolder.h"

using namespace engine;

namespace {

// One list shared by all probes, so the order of calls across different objects can be checked. It
// outlives a test, which is why the fixture clears it before each one.
std::vector<std::string> journal;

class StepProbe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries read "object.method", such as "A.Awake", so one list tells both scenes' objects
    // apart.
    void Note(const char* what) { journal.push_back(GetGameObject().name + "." + what); }
};
ENGINE_REGISTER_COMPONENT(StepProbe);

std::vector<std::string> entries;

// Notes when the systems hear that a scene entered, and what was in the world then.
class EntryProbe : public RuntimeSystem {
public:
    explicit EntryProbe(Runtime& runtime) : _runtime(runtime) {}
    void SceneEntered() override { entries.push_back(_runtime.Find("A") ? "A" : "Old"); }

private:
    Runtime& _runtime;
};

class SceneLoadStepsTest : public SceneFixture {
protected:
    SceneLoadStepsTest()
    {
        std::filesystem::create_directories(content.Path() / "Scenes");
        content.Write("Scenes/old.json", R"({"objects": [{"name": "Old", "components": [{"type": "StepProbe"}]}]})");
        content.Write("Scenes/new.json", R"({"objects": [{"name": "A", "components": [{"type": "StepProbe"}]},
                                                         {"name": "B", "components": [{"type": "StepProbe"}]}]})");
        Resources::SetContentRoot(content.Path());
        journal.clear();
        entries.clear();
    }
    ~SceneLoadStepsTest() override
    {
        SceneManager::RemovePreparer(_preparer);
        runtime.reset();
        Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
    }
    // Ten items for the new scene, each noting the frame it ran in.
    void PrepareTenItems()
    {
        _preparer = SceneManager::AddPreparer([this](const auto& roots, SceneManager::Work& work) {
            if (roots.empty() || roots.front()->name != "A") return;
            for (int i = 0; i < 10; ++i) work.push_back([this] { itemFrames.push_back(Time::FrameCount()); });
        });
    }

    TempFolder content;
    std::vector<int64_t> itemFrames;

private:
    size_t _preparer = 0;
};

TEST_F(SceneLoadStepsTest, TheNewSceneEntersWholeAfterItsPreparationWhileTheOldOneRunsOn)
{
    PrepareTenItems();
    runtime->AddSystem(std::make_unique<EntryProbe>(*runtime));
    SceneManager& scenes = runtime->GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadSceneNow("old"));
    EXPECT_EQ(entries, std::vector<std::string>{"Old"});
    Frames(1);
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("new");
    const int64_t requested = Time::FrameCount();
    int frames = 0;
    while (!load->isDone && frames < 20) {
        EXPECT_EQ(runtime->Find("A"), nullptr) << "nothing of the new scene is in the world before it is whole";
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_NE(runtime->Find("A"), nullptr);
    EXPECT_EQ(runtime->Find("Old"), nullptr);
    EXPECT_EQ(scenes.GetActiveSceneName(), "new");
    EXPECT_EQ(entries, (std::vector<std::string>{"Old", "A"})) << "the systems hear of the new scene once it is in";

    // The file is read on one frame, then four items a frame, whatever the frames last; the
    // first two items of all warm the scene's own two trees.
    const std::vector<int64_t> expected = {requested + 2, requested + 2, requested + 3, requested + 3,
                                           requested + 3, requested + 3, requested + 4, requested + 4,
                                           requested + 4, requested + 4};
    EXPECT_EQ(itemFrames, expected);
    EXPECT_EQ(frames, 5) << "the read, three frames of items, then the swap at the end of the next frame";

    Frames(1);
    // The old scene updated up to the swap; the new one was all awake before any of it started.
    std::vector<std::string> tail(journal.end() - 8, journal.end());
    const std::vector<std::string> expectedTail = {"Old.Update", "Old.OnDestroy", "A.Awake", "B.Awake",
                                                   "A.Start",    "B.Start",       "A.Update", "B.Update"};
    EXPECT_EQ(tail, expectedTail);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Old.Update"), frames + 1);
}

// A failed load still finishes its operation, so code waiting on isDone does not wait for ever.
// The old scene is gone afterwards even though nothing replaced it.
TEST_F(SceneLoadStepsTest, ASceneThatCannotBeReadEndsTheLoadWithTheErrorAndNoScene)
{
    SceneManager& scenes = runtime->GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadSceneNow("old"));
    // The JSON stops inside an open array, so the file exists but cannot be parsed.
    content.Write("Scenes/broken.json", "{\"objects\": [");
    LogCapture log;
    // The failure flag belongs to the whole process. It is cleared first so that only this load
    // can set it, and again at the end so that later tests do not see it.
    Application::ClearRunFailure();
    std::shared_ptr<AsyncOperation> load = scenes.LoadSceneAsync("broken");
    Frames(5);
    EXPECT_TRUE(load->isDone);
    const auto& lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
        // A find result of 0 means the message begins with this text. The file name may stand
        // anywhere after it.
        return line.level == LogLevel::Error && line.text.find("Scene not loaded: ") == 0 &&
               line.text.find("broken.json") != std::string::npos;
    }));
    EXPECT_TRUE(Application::HasRunFailed());
    EXPECT_EQ(runtime->Find("Old"), nullptr);
    Application::ClearRunFailure();
}

} // namespace
