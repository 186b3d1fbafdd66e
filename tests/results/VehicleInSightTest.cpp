#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "enemies/EnemyBodyScript.h"
#include "input/ControlsClearOfVehicleScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "selftest/AutoPlayerScript.h"
#include "VehicleSight.h"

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
};

TEST_P(VehicleInSightTest, VehicleStaysInTheFreePlayAreaAndNothingBeyondTheWallShows)
{
    const auto [level, shape] = GetParam();
    SetScreen(shape);
    engine::GameObject* driver = runtime->CreateGameObject("Auto Player");
    runtime->DontDestroyOnLoad(driver);
    auto* autoPlayer = driver->AddComponent<AutoPlayerScript>();
    autoPlayer->fromLevel = autoPlayer->toLevel = level;
    Start(level);

    ASSERT_TRUE(VehicleSight::Judge(*runtime));

    float worst = 1e9f;
    int frames = 0, outside = 0, atWall = 0, underControl = 0, translucent = 0;
    const auto faders = runtime->FindObjectsOfType<ControlsClearOfVehicleScript>();
    ASSERT_EQ(faders.size(), 2u) << "the on-screen controls' and the HUD's";
    while (autoPlayer->GetResults().empty() && frames < 400 * 60) {
        Frames(1);
        ++frames;
        if (gm->gameStatus != gameStatusEnum::Play) continue;
        const VehicleSight sight = *VehicleSight::Judge(*runtime);
        ASSERT_TRUE(sight.viewInsideWall) << "frame " << frames << ": the view shows beyond the wall";
        // In a corner of the level the camera stands against the wall and cannot follow:
        // the vehicle may then reach a control (which turns translucent over it), but it
        // never leaves the screen.
        if (sight.cornered && sight.clearance < -1.0f) {
            ++atWall;
            ASSERT_TRUE(sight.onSafeArea) << "frame " << frames << ": the vehicle left the screen";
            // What it drives under there shows it through: a control over what shows of it, as
            // turned now (the box of its diagonal also covers corners the sprite leaves bare).
            const ScreenRect box = sight.shownBox;
            for (const ControlsClearOfVehicleScript* fader : faders)
                for (const auto& control : fader->controls) {
                    std::vector<ScreenRect> shown;
                    VehicleSight::Collect(*control, shown);
                    const bool under = std::any_of(shown.begin(), shown.end(), [&](const ScreenRect& r) {
                        const ScreenRect overlap = ScreenRect::Intersection(r, box);
                        return overlap.width > 2.0f && overlap.height > 2.0f;
                    });
                    if (under) ++underControl, translucent += fader->IsTranslucent(*control);
                }
            continue;
        }
        worst = std::min(worst, sight.clearance);
        if (sight.clearance < -1.0f) {
            ++outside;
            ADD_FAILURE() << "frame " << frames << ": the vehicle at " << sight.centre.x << ", " << sight.centre.y
                          << " is " << -sight.clearance << " px under the HUD";
            if (outside > 5) break;
        }
    }
    ASSERT_EQ(autoPlayer->GetResults().size(), 1u) << "the level did not end in " << frames << " frames";
    EXPECT_EQ(autoPlayer->GetResults().front().result, "Succeded");
    // The fade follows the vehicle within a frame.
    EXPECT_GE(translucent + 2, underControl) << "a control over the vehicle in a corner stayed opaque";
    std::printf("level %d at %s: %d frames, least clearance %.1f px, %d frames in a corner near a control (%d under it, "
                "%d of them with the control translucent)\n",
                level, shape.name, frames, worst, atWall, underControl, translucent);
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
