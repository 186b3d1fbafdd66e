#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "selftest/AutoPlayerScript.h"

using engine::ScreenRect;
using engine::Vector2;

namespace {

struct Shape {
    const char* name;
    int width, height;
    ScreenRect safeArea; // empty: the whole screen
};

// The built-in player drives through the level with the gamepad, as a player would, on
// a screen of the given shape; the enemies hold their fire so that every run reaches the
// finish.
class VehicleInSightTest : public LevelSceneFixture, public testing::WithParamInterface<std::tuple<int, Shape>> {
protected:
    VehicleInSightTest() { EnemyBodyScript::staticHarmlessForTests = true; }
    ~VehicleInSightTest() override
    {
        EnemyBodyScript::staticHarmlessForTests = false;
        engine::Application::ClearQuitRequest();
    }

    void SetScreen(const Shape& shape)
    {
        runtime->GetSystem<engine::InputSystem>().SetScreen({shape.width, shape.height, 1.0f, shape.safeArea});
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({shape.width, shape.height});
    }

    // Every image the HUD shows over the play, found by walking the laid-out canvas.
    std::vector<ScreenRect> HudRects() const
    {
        std::vector<ScreenRect> rects;
        for (const char* root : {"Game Controls", "HUD", "Button Pause", "Button Weapon Change"}) {
            engine::GameObject* object = runtime->Find(root, true);
            if (object) Collect(*object, rects);
        }
        return rects;
    }
    static void Collect(engine::GameObject& object, std::vector<ScreenRect>& rects)
    {
        if (!object.GetActiveInHierarchy()) return;
        for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) {
            const auto* rect = object.GetComponent<engine::UIRect>();
            if (g->IsActiveAndEnabled() && g->color.a > 0.0f && rect && !rect->GetScreenRect().IsEmpty())
                rects.push_back(rect->GetScreenRect());
        }
        for (const auto& child : object.GetChildren()) Collect(*child, rects);
    }
};

// How far the vehicle's centre is inside the free play area, in pixels: the safe area less
// the HUD's images, each grown by half the vehicle's box (and to the screen's edge where
// the gap left is narrower than two vehicles); negative when it is not.
float Clearance(Vector2 centre, float halfBox, const ScreenRect& safe, const std::vector<ScreenRect>& hud)
{
    float clearance = std::min({centre.x - halfBox - safe.x, safe.x + safe.width - centre.x - halfBox,
                                centre.y - halfBox - safe.y, safe.y + safe.height - centre.y - halfBox});
    for (const ScreenRect& r : hud) {
        Vector2 min = r.Min(), max = r.Max();
        if (min.x - safe.x < 4.0f * halfBox) min.x = safe.x;
        if (min.y - safe.y < 4.0f * halfBox) min.y = safe.y;
        if (safe.x + safe.width - max.x < 4.0f * halfBox) max.x = safe.x + safe.width;
        if (safe.y + safe.height - max.y < 4.0f * halfBox) max.y = safe.y + safe.height;
        const float outside = std::max({min.x - halfBox - centre.x, centre.x - max.x - halfBox,
                                        min.y - halfBox - centre.y, centre.y - max.y - halfBox});
        clearance = std::min(clearance, outside);
    }
    return clearance;
}

TEST_P(VehicleInSightTest, VehicleStaysInTheFreePlayAreaAndNothingBeyondTheWallShows)
{
    const auto [level, shape] = GetParam();
    SetScreen(shape);
    engine::GameObject* driver = runtime->CreateGameObject("Auto Player");
    runtime->DontDestroyOnLoad(driver);
    auto* autoPlayer = driver->AddComponent<AutoPlayerScript>();
    autoPlayer->fromLevel = autoPlayer->toLevel = level;
    Start(level);

    engine::Camera* camera = engine::Camera::GetMain();
    engine::GameObject* vehicle = runtime->Find("Player_Sprites");
    ASSERT_TRUE(camera && vehicle);
    const auto* sprite = vehicle->GetComponent<engine::SpriteRenderer>();
    // The outer edge of the boundary wall: its pixels are centred on the corner markers.
    const Vector2 topLeft = Vector2(runtime->Find("Camera Limit Top-Left")->GetTransform().GetPosition());
    const Vector2 bottomRight = Vector2(runtime->Find("Camera Limit Bottom-Right")->GetTransform().GetPosition());
    const engine::Rect wall{{topLeft.x - 0.5f, bottomRight.y - 0.5f}, {bottomRight.x + 0.5f, topLeft.y + 0.5f}};
    const ScreenRect safe = runtime->GetSystem<engine::InputSystem>().GetScreen().SafeArea();
    const engine::Rect local = sprite->GetLocalRect();
    const float halfBox = 0.5f * std::hypot(local.GetSize().x, local.GetSize().y) * camera->GetPixelsPerUnit();

    float worst = 1e9f;
    int frames = 0, outside = 0, atWall = 0;
    while (autoPlayer->GetResults().empty() && frames < 400 * 60) {
        Frames(1);
        ++frames;
        if (gm->gameStatus != gameStatusEnum::Play) continue;
        const engine::Rect view = camera->GetViewRect();
        ASSERT_TRUE(view.min.x >= wall.min.x - 1e-3f && view.max.x <= wall.max.x + 1e-3f &&
                    view.min.y >= wall.min.y - 1e-3f && view.max.y <= wall.max.y + 1e-3f)
            << "frame " << frames << ": the view shows beyond the wall";
        const Vector2 at = sprite->GetBounds().GetCenter();
        const Vector2 centre = Vector2(camera->WorldToScreenPoint({at.x, at.y, 0.0f}));
        const float clearance = Clearance(centre, halfBox, safe, HudRects());
        // In a corner of the level the camera stands against the wall and cannot follow:
        // the vehicle may then reach a control (which turns translucent over it), but it
        // never leaves the screen.
        const Vector2 screen{static_cast<float>(shape.width), static_cast<float>(shape.height)};
        const bool cornered = (centre.x < screen.x * 0.5f ? view.min.x <= wall.min.x + 1e-3f : view.max.x >= wall.max.x - 1e-3f) ||
            (centre.y < screen.y * 0.5f ? view.min.y <= wall.min.y + 1e-3f : view.max.y >= wall.max.y - 1e-3f);
        if (cornered && clearance < -1.0f) {
            ++atWall;
            ASSERT_TRUE(safe.Contains(centre)) << "frame " << frames << ": the vehicle left the screen";
            continue;
        }
        worst = std::min(worst, clearance);
        if (clearance < -1.0f) {
            ++outside;
            ADD_FAILURE() << "frame " << frames << ": the vehicle at " << centre.x << ", " << centre.y
                          << " is " << -clearance << " px under the HUD";
            if (outside > 5) break;
        }
    }
    ASSERT_EQ(autoPlayer->GetResults().size(), 1u) << "the level did not end in " << frames << " frames";
    EXPECT_EQ(autoPlayer->GetResults().front().result, "Succeded");
    std::printf("level %d at %s: %d frames, least clearance %.1f px, %d frames in a corner under a control\n", level,
                shape.name, frames, worst, atWall);
}

const Shape SHAPES[] = {
    {"16x9", 1920, 1080, {}},
    {"4x3", 960, 720, {}},
    // A notch on the left, the home bar below.
    {"19.5x9-notch", 2340, 1080, {132.0f, 63.0f, 2340.0f - 132.0f, 1080.0f - 63.0f}},
    {"21x9", 2520, 1080, {}},
};

INSTANTIATE_TEST_SUITE_P(LevelsAndShapes, VehicleInSightTest, testing::Combine(testing::Values(1, 2), testing::ValuesIn(SHAPES)),
                         [](const auto& info) {
                             std::string name = "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                 std::get<1>(info.param).name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
