// The loading panel while a large level is prepared over many frames: it keeps animating,
// the level appears whole at once, and only then, with the panel's minimum up, does the screen fade out.
#include <set>

#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/ui/Image.h"

namespace {

class LoadingPanelTest : public UiFixture {
protected:
    LoadingManagerScript& Loader() const { return *LoadingManagerScript::Instance.Get(); }
    bool Logged(const std::string& prefix) const
    {
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
    engine::LogCapture log;
};

TEST_F(LoadingPanelTest, ThePanelAnimatesWhileTheLevelIsPreparedAndTheLevelAppearsWhole)
{
    StartScene("0");
    Seconds(0.5f);
    Ui().SetStaticVariableThenLoadScene("95", false);
    for (int i = 0; i < 5 * FPS && !Loader()._isLoading; ++i) Frames(1);
    ASSERT_TRUE(Loader()._isLoading);
    engine::GameObject* logo = runtime->Find("Loading Manager/Loading Panel/Logo Theme Image", true);
    engine::Image* fade = Loader().fadeImage.Get();
    ASSERT_TRUE(logo && fade);

    // Up to the swap: frames with the panel up and uncovered while the menu scene still runs.
    std::set<float> logoScales;
    int preparingFrames = 0;
    for (int i = 0; i < 10 * FPS && engine::SceneManager::Get().GetActiveSceneName() == "0"; ++i) {
        const bool uncovered = logo->GetActiveInHierarchy() && fade->GetAlpha() == 0.0f;
        Frames(1);
        if (!uncovered || engine::SceneManager::Get().GetActiveSceneName() != "0") continue;
        ++preparingFrames;
        logoScales.insert(logo->GetTransform().GetLocalScale().x);
        EXPECT_EQ(runtime->Find("Player Container", true), nullptr) << "no part of the level is in the world yet";
        EXPECT_FALSE(Logged("Total loading time: "));
        EXPECT_EQ(fade->GetAlpha(), 0.0f) << "the fade-out waits for the level";
    }
    ASSERT_EQ(engine::SceneManager::Get().GetActiveSceneName(), "1");
    EXPECT_GE(preparingFrames, 10) << "a large level is prepared over many frames";
    EXPECT_GE(logoScales.size(), 5u) << "the logo's pulse advanced during the preparation";

    // The frame of the swap built the whole level; nothing of it has started yet.
    EXPECT_TRUE(Logged("Total loading time: "));
    EXPECT_EQ(runtime->Find("Generated_Awards")->GetTransform().GetChildCount(), 3);
    EXPECT_EQ(fade->GetAlpha(), 0.0f);
    for (int i = 0; i < 3 * FPS && Loader().GetLastLoadSeconds() < Loader()._minLoadTime; ++i) {
        EXPECT_EQ(fade->GetAlpha(), 0.0f) << "the panel stays on show for its minimum";
        Frames(1);
    }
    Frames(1);
    EXPECT_GT(fade->GetAlpha(), 0.0f) << "the fade-out starts once the level is loaded and the minimum is up";
}

} // namespace
