#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/GameLoop.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Headless runs of a few frames, each starting the scene the case names.
class GameLoopTest : public testing::Test {
protected:
    GameLoopTest()
    {
        Log::SetEchoToStandardError(false);
        Resources::SetContentRoot(content.Path());
        std::filesystem::create_directories(content.Path() / "Scenes");
        content.Write("Scenes/good.json", R"({"objects": [{"name": "A"}]})");
        content.Write("Scenes/broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
        content.Write("Scenes/holes.json", R"({"objects": [{"name": "A", "template": "Missing"},)");
        options.headless = true;
        options.frames = 3;
        options.width = 64;
        options.height = 36;
        options.dataDir = data.Path();
        options.cacheDir = data.Path();
    }
    ~GameLoopTest() override
    {
        Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        Log::SetEchoToStandardError(true);
    }
    int Run(const std::string& scene)
    {
        GameLoop loop(options);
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

} // namespace
