/*
 * Checks how an orthographic camera maps between screen pixels and world units, and which camera
 * counts as the main one. Screen y grows upwards, screen z is the distance in front of the camera,
 * and the camera's size is half the height of its view. The mapping depends on the headless screen
 * size, so each case sets that before it makes a camera.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using engine::PixelSize;
using engine::Vector3;

namespace {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip)
{
    struct Case {
        PixelSize screen;
        Vector3 cameraPosition;
        float size;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, -10}, 5.0f},
        {{1080, 2340}, {12.5f, -3.0f, -10}, 9.0f},
        {{640, 480}, {-100, 40, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        system->SetHeadlessScreenSize(c.screen);
        engine::Camera* camera = MakeCamera(c.cameraPosition, c.size);
        SCOPED_TRACE(c.screen.width);
        // The screen centre is the camera's position; the top edge is one size above it.
        Vector3 centre = camera->ScreenToWorldPoint({c.screen.width / 2.0f, c.screen.height / 2.0f, 10.0f});
        EXPECT_NEAR(centre.x, c.cameraPosition.x, 1e-4);
        EXPECT_NEAR(centre.y, c.cameraPosition.y, 1e-4);
        EXPECT_NEAR(centre.z, c.cameraPosition.z + 10.0f, 1e-4);
        // With y up, the full screen height is the top edge; a depth of 0 does not affect y in an
        // orthographic view.
        Vector3 top = camera->ScreenToWorldPoint({c.screen.width / 2.0f, static_cast<float>(c.screen.height), 0});
        EXPECT_NEAR(top.y, c.cameraPosition.y + c.size, 1e-3);
        // Points far outside the view must survive too, so neither direction may clamp to the
        // screen. The tolerance grows with the coordinate because float precision shrinks: about 1
        // unit is allowed at 1000.
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3.25f, -7.5f, 2}, Vector3{-1000, 1000, 0}}) {
            Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
            EXPECT_NEAR(back.x, world.x, 1e-3 * (1 + std::fabs(world.x)));
            EXPECT_NEAR(back.y, world.y, 1e-3 * (1 + std::fabs(world.y)));
            EXPECT_NEAR(back.z, world.z, 1e-4);
        }
        engine::Rect view = camera->GetViewRect();
        // Width follows from height: 1280 x 720 at size 5 shows 10 units by about 17.8.
        float aspect = static_cast<float>(c.screen.width) / c.screen.height;
        EXPECT_NEAR(view.GetSize().y, 2 * c.size, 1e-4);
        EXPECT_NEAR(view.GetSize().x, 2 * c.size * aspect, 1e-3);
        // MakeCamera tags each camera as the main one, so the old one goes, with a frame to
        // complete it, before the next case.
        runtime->Destroy(&camera->GetGameObject());
        Frames(1);
    }
}

// No frame runs between the changes, so GetMain must answer from the current tags and active
// states. A tagged camera that is inactive does not count, and the choice falls back to the first.
TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstActive)
{
    EXPECT_EQ(engine::Camera::GetMain(), nullptr);
    engine::GameObject* a = runtime->CreateGameObject("A");
    auto* first = a->AddComponent<engine::Camera>();
    engine::GameObject* b = runtime->CreateGameObject("B");
    auto* second = b->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::GetMain(), first);
    b->tag = engine::Camera::MAIN_CAMERA_TAG;
    EXPECT_EQ(engine::Camera::GetMain(), second);
    b->SetActive(false);
    EXPECT_EQ(engine::Camera::GetMain(), first);
}

} // namespace
