#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerControllerScript.h"

namespace {

// Visibility is kept by change; on shipped levels, with the vehicle carried all over the
// map (the view following it, enemies waking, effects coming and going), every renderer
// must after every frame be as visible as a look at all of them finds.
class ShippedLevelVisibilityTest : public SceneFixture, public ::testing::WithParamInterface<int> {
protected:
    ~ShippedLevelVisibilityTest() override
    {
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
    }
};

TEST_P(ShippedLevelVisibilityTest, EveryFrameMatchesALookAtEveryRenderer)
{
    GameManagerScript::staticSelectedCurrentScene = std::to_string(GetParam());
    ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
    auto& render = runtime->GetSystem<engine::RenderSystem>();
    Frames(30);
    engine::GameObject* body = runtime->Find(PlayerControllerScript::PLAYER_BODY);
    ASSERT_NE(body, nullptr);
    const engine::Vector3 start = body->GetTransform().GetPosition();
    std::set<size_t> visibleCounts;
    for (int frame = 0; frame < 360; ++frame) {
        // A widening spiral around the start, a jump every few frames.
        if (frame % 4 == 0) {
            const float turn = float(frame) * 0.05f, reach = float(frame) * 0.15f;
            body->GetTransform().SetPosition({start.x + reach * std::cos(turn), start.y + reach * std::sin(turn), start.z});
        }
        runtime->Frame();
        ASSERT_TRUE(render.VisibilityMatchesFullPass()) << "level " << GetParam() << ", frame " << frame;
        size_t visible = 0;
        for (engine::SpriteRenderer* r : runtime->FindObjectsOfType<engine::SpriteRenderer>()) visible += r->IsVisible();
        visibleCounts.insert(visible);
    }
    // The view did take in other parts of the level.
    EXPECT_GT(visibleCounts.size(), 10u);
}

// The heaviest level by frame cost, and the one with the most sprites on screen.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelVisibilityTest, ::testing::Values(95, 18));

} // namespace
