// The guides of the first level: when the finish guide appears, and that no guide shows
// over the pause panel.
#include "UiFixture.h"
#include "platform/ui/Graphic.h"
#include "player/PlayerControllerScript.h"
#include "world/CollectableObjectScript.h"

namespace {

// Loads level 1 before the test, collects its award by moving the player onto it, and follows the
// finish guide through a pause. Two checks work together: Shown tells whether the guide is on,
// Visible also requires the graphics of its children to be enabled. During the pause they must
// differ, which separates a guide that is merely not drawn from one that was switched off.
class GuidesTest : public UiFixture {
protected:
    void SetUp() override { StartScene("1"); }
    // Drawn: on, and its images enabled.
    bool Visible(const std::string& path) const
    {
        if (!Shown(path)) return false;
        for (const auto& child : Ui(path).GetChildren())
            for (engine::Graphic* g : child->GetComponents<engine::Graphic>())
                if (!g->IsActiveAndEnabled()) return false;
        return true;
    }
};

TEST_F(GuidesTest, TheFinishGuideComesWhenTheFinishOpensAndNoGuideShowsWhilePaused)
{
    const std::string guide = "UI Guide Panel/Guide Collected Award";
    auto* player = runtime->FindObjectOfType<PlayerControllerScript>();
    ASSERT_NE(player, nullptr);
    // Past the guides of the level's start.
    Seconds(21.0f);
    CollectableObjectScript* award = nullptr;
    // The loop runs on after a match, so with several awards the last one found is used.
    for (auto* c : runtime->FindObjectsOfType<CollectableObjectScript>())
        if (c->GetGameObject().name.find("Award") != std::string::npos) award = c;
    ASSERT_NE(award, nullptr);
    player->GetTransform().SetPosition(award->GetTransform().GetPosition());
    // Ten frames let the game notice the contact but are too few for the finish to open; the three
    // seconds further on are enough.
    Frames(10);
    EXPECT_FALSE(Shown(guide)) << "the finish is still opening";
    Seconds(3.0f);
    ASSERT_TRUE(Visible(guide)) << "the finish has opened";

    Tap("Level UI Panel/Button Pause");
    ASSERT_TRUE(Ui().isGamePaused);
    Seconds(1.0f);
    EXPECT_TRUE(Shown(guide)) << "kept where it was";
    EXPECT_FALSE(Visible(guide)) << "but not drawn over the pause panel";
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Unpause");
    Seconds(0.6f);
    EXPECT_FALSE(Ui().isGamePaused);
    EXPECT_TRUE(Shown(guide));
    EXPECT_TRUE(Visible(guide));
}

} // namespace
