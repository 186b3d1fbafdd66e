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

// Two requests in one frame: the first hand-over decides, the second is ignored, so the
// panel shows the first level's number and stays up until the level is built.
TEST_F(LoadRequestsTest, ASecondRequestDuringTheHandOverIsIgnored)
{
    StartScene("0");
    Seconds(0.5f);
    GameManagerScript::staticSelectedCurrentScene = "5";
    Ui().LoadSceneWithNoAdsBefore();
    GameManagerScript::staticSelectedCurrentScene = "6";
    Ui().LoadSceneWithNoAdsBefore();
    LoadingManagerScript& loader = *LoadingManagerScript::Instance.Get();
    bool hiddenEarly = false;
    for (int i = 0; i < 10 * FPS && LevelBuilds() == 0; ++i) {
        Frames(1);
        hiddenEarly = hiddenEarly || (i > FPS && !loader._isLoading);
    }
    ASSERT_EQ(LevelBuilds(), 1u) << "the level was not loaded";
    EXPECT_EQ(loader.missionNrTextLabel->text, "5");
    EXPECT_FALSE(hiddenEarly) << "the loading ended before the level was built";
}

// Every loader starts hidden: the first one, and each later one that a level scene brings.
TEST_F(LoadRequestsTest, EveryLoaderHidesItsPanelAndFadeImageAtCreation)
{
    StartScene("5");
    engine::GameObject* host = runtime->CreateGameObject("Loader Test");
    host->SetActive(false);
    engine::GameObject* panel = runtime->CreateGameObject("Loading Panel Test");
    panel->GetTransform().SetParent(&host->GetTransform());
    engine::GameObject* fade = runtime->CreateGameObject("Fade Image Test");
    fade->GetTransform().SetParent(&host->GetTransform());
    auto* loader = host->AddComponent<LoadingManagerScript>();
    loader->loadingPanel = panel;
    loader->fadeImage = fade->AddComponent<engine::Image>();
    ASSERT_TRUE(panel->GetActiveSelf() && fade->GetActiveSelf());
    host->SetActive(true);
    EXPECT_FALSE(panel->GetActiveSelf()) << "a later loader's panel";
    EXPECT_FALSE(fade->GetActiveSelf()) << "a later loader's fade image";
    EXPECT_NE(LoadingManagerScript::Instance.Get(), loader) << "the first loader stays the one that loads";
    for (LoadingManagerScript* each : runtime->FindObjectsOfType<LoadingManagerScript>(true)) {
        ASSERT_TRUE(each->loadingPanel && each->fadeImage);
        EXPECT_FALSE(each->loadingPanel->GetActiveSelf());
        EXPECT_FALSE(each->fadeImage->GetGameObject().GetActiveSelf());
    }
}

} // namespace
