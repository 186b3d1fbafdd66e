#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "ContentSweep.h"
#include "TemplateSceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Camera.h"

// The shipped level scene building shipped levels from the shipped templates.
namespace {

class LevelPreviewTest : public TemplateSceneFixture {
protected:
    // The game manager saves into a folder of the test's own; a first start has written
    // the save the levels load.
    LevelPreviewTest()
    {
        engine::Application::SetPersistentDataPath(data.Path());
        engine::Application::SetTemporaryCachePath(data.Path());
        engine::LogCapture firstStart;
        Build(1);
        Frames(1);
    }
    ~LevelPreviewTest() override
    {
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
    }
    void Build(int level)
    {
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        engine::Random::InitState(uint32_t(level));
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
    }

    TempFolder data;
};

// Every template found and copied, every base element styled, every marker understood.
void ExpectQuiet(const engine::LogCapture& log, int level)
{
    for (auto& l : log.Lines())
        if (l.level != engine::LogLevel::Message || l.text.rfind("Nie moge", 0) == 0 ||
            l.text.rfind("No sprite found", 0) == 0)
            ADD_FAILURE() << "level " << level << ": " << l.text;
}

TEST_F(LevelPreviewTest, EveryShippedLevelBuildsFromTheTemplatesWithoutComplaint)
{
    for (int level = 1; level <= 100; level += CONTENT_SWEEP_STEP) {
        engine::LogCapture log;
        Build(level);
        Frames(2);
        ExpectQuiet(log, level);
    }
}

// Where the vehicle starts in one level of each theme, to look at:
// test-output/templates/level N.png.
TEST_F(LevelPreviewTest, OneLevelOfEachTheme)
{
    for (int level : {3, 15, 27, 35, 48}) {
        engine::LogCapture log;
        Build(level);
        Look({24, 16, 0}, 48, 32);
        Frames(20);
        std::string error;
        ASSERT_TRUE(backend->SaveScreenshot(OutputFile("level " + std::to_string(level)), &error)) << error;
        ExpectQuiet(log, level);
    }
}

} // namespace
