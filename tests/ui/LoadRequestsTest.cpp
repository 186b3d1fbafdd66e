// Requests to load a level: one hand-over at a time, and loaders that start hidden.
#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/ui/Image.h"

namespace {

class LoadRequestsTest : public UiFixture {
protected:
    size_t LevelBuilds() const
    {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines()) n += line.text.rfind("Total loading time: ", 0) == 0 ? 1 : 0;
        return n;
    }
    engine::LogCapture log;
};

TEST_F(LoadRequestsTest, ASecondRequestDuringTheHandOverIsIgnored)
{
    StartScene("5");
    Seconds(2.5f);
    log.Clear();
    Ui().LoadSceneWithNoAdsBefore();
    Ui().LoadSceneWithNoAdsBefore();
    for (int i = 0; i < 10 * FPS && !(LevelBuilds() > 0 && !LoadingManagerScript::Instance->_isLoading); ++i) Frames(1);
    ASSERT_GT(LevelBuilds(), 0u) << "the level was not loaded";
    Seconds(3.0f);
    EXPECT_EQ(LevelBuilds(), 1u) << "the level was built twice";
}

TEST_F(LoadRequestsTest, EveryLoaderHidesItsPanelAndFadeImageAtCreation)
{
    StartScene("0");
    Seconds(0.5f);
    Ui().SetStaticVariableThenLoadScene("5", false);
    for (int i = 0; i < 10 * FPS && (LevelBuilds() == 0 || LoadingManagerScript::Instance->_isLoading); ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::Get().GetActiveSceneName(), "1");
    // The level scene's own loader never loads: the first one does; both start hidden.
    const auto loaders = runtime->FindObjectsOfType<LoadingManagerScript>(true);
    ASSERT_EQ(loaders.size(), 2u);
    for (LoadingManagerScript* loader : loaders) {
        const bool first = loader == LoadingManagerScript::Instance.Get();
        ASSERT_TRUE(loader->loadingPanel && loader->fadeImage);
        EXPECT_FALSE(loader->loadingPanel->GetActiveSelf()) << (first ? "the first loader" : "the level's loader");
        EXPECT_FALSE(loader->fadeImage->GetGameObject().GetActiveSelf()) << (first ? "the first loader" : "the level's loader");
    }
}

} // namespace
