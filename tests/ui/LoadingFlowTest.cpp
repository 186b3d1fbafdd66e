// From the press on a level icon to the player's control of the new level: what it shows
// on the way, and how long it takes.
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/OffscreenBackend.h"

namespace {

class LoadingFlowTest : public UiFixture {
protected:
    // The mean brightness of the frame just drawn, 0 to 255.
    float Brightness()
    {
        std::optional<engine::PixelImage> image = _backend->ReadPixels();
        if (!image) return -1.0f;
        double sum = 0.0;
        for (size_t i = 0; i + 3 < image->rgba.size(); i += 4)
            sum += 0.3 * image->rgba[i] + 0.59 * image->rgba[i + 1] + 0.11 * image->rgba[i + 2];
        return static_cast<float>(sum / (image->rgba.size() / 4));
    }
    void Draw()
    {
        _backend = std::make_shared<engine::OffscreenBackend>(192, 108);
        runtime->GetSystem<engine::RenderSystem>().SetBackend(_backend);
    }
    bool InControl()
    {
        return engine::SceneManager::Get().GetActiveSceneName() == "1" && !LoadingManagerScript::Instance->_isLoading &&
               !Shown("Inactive Panel") && Shown("Level UI Panel");
    }
    std::shared_ptr<engine::OffscreenBackend> _backend;
};

// The screen goes dark once, shows the loading panel for its minimum, goes dark once more and
// opens on the level: the page left behind never comes back between the fades, and the
// minimum is not spent on a black screen.
TEST_F(LoadingFlowTest, FromTheIconToControlTheScreenShowsOnlyTheLoadingPanelBetweenTheFades)
{
    StartScene("0");
    Seconds(0.5f);
    Tap("Start Menu Panel/Button Open Levels Menu");
    AfterBlocker();
    Draw();
    Frames(1);
    Tap("Levels Menus Container/Levels Menu Episode 1/Icons/Level Icon 1");
    constexpr float DARK = 2.0f;
    int frame = 0, firstDark = -1, darkFrames = 0, panelFrames = 0;
    std::vector<int> litWithoutPanel;
    for (; frame < 15 * FPS && !InControl(); ++frame) {
        Frames(1);
        const float brightness = Brightness();
        const bool panel = runtime->Find("Loading Manager/Loading Panel") != nullptr;
        panelFrames += panel;
        if (brightness < DARK) {
            ++darkFrames;
            if (firstDark < 0) firstDark = frame;
        } else if (firstDark >= 0 && !panel && engine::SceneManager::Get().GetActiveSceneName() == "0") {
            litWithoutPanel.push_back(frame);
        }
    }
    ASSERT_TRUE(InControl());
    ASSERT_GE(firstDark, 0);
    EXPECT_TRUE(litWithoutPanel.empty()) << "the level page shows again at frame " << litWithoutPanel.front();
    EXPECT_GE(panelFrames, 2 * FPS) << "the panel's minimum is kept";
    EXPECT_LT(darkFrames, FPS + FPS / 10) << "black for " << darkFrames << " frames";
    // From the press to control: 4.3 s (6.6 s with the minimum spent in black and fades that crept).
    EXPECT_LT(frame, 4.5f * FPS) << frame << " frames";
    RecordProperty("press_to_control_seconds", std::to_string(frame / float(FPS)));
}

} // namespace
