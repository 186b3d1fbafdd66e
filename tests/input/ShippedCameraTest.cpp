#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/CameraControllerScript.h"
#include "platform/app/Log.h"
#include "platform/assets/TemplateLoader.h"

namespace {

// The level scene of level 1 with a follow target far beyond the map's top-left corner; the
// generator's reports stay out of the test output.
class ShippedCameraTest : public ControlsFixture {
protected:
    ShippedCameraTest()
    {
        engine::Log::SetEchoToStandardError(false);
        engine::GameObject* body = runtime->CreateGameObject("Player Body");
        runtime->CreateGameObject("Player Front Direction Point", &body->GetTransform())
            ->GetTransform()
            .SetPosition({-50.0f, 80.0f, 0.0f});
    }
    ~ShippedCameraTest() override { engine::Log::SetEchoToStandardError(true); }
};

// The level scene carries the camera and the two limit markers that the generator moves
// onto the map's corners; the view ends at their points, the outer edge of the boundary
// wall, and a target beyond the top-left corner draws the view towards that corner.
TEST_F(ShippedCameraTest, LevelSceneCameraStaysInsideTheMarkersOfTheBuiltLevel)
{
    runtime->AddRoots(engine::TemplateLoader::LoadScene(TANKRAID_CONTENT_DIR "/Scenes/1.json"));
    Frames(3);
    engine::Camera* camera = engine::Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    auto* controller = camera->GetGameObject().GetComponent<CameraControllerScript>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->updateCamera);
    EXPECT_EQ(camera->orthographicSize, 9.0f);
    engine::Vector3 topLeft = Named("Camera Limit Top-Left").GetTransform().Find("Limit Point")->GetPosition();
    engine::Vector3 bottomRight = Named("Camera Limit Bottom-Right").GetTransform().Find("Limit Point")->GetPosition();
    EXPECT_LT(topLeft.x, bottomRight.x);
    EXPECT_GT(topLeft.y, bottomRight.y);
    engine::Vector3 marker = Named("Camera Limit Top-Left").GetTransform().GetPosition();
    EXPECT_EQ(topLeft.x, marker.x - 0.5f);
    EXPECT_EQ(topLeft.y, marker.y + 0.5f);
    engine::Rect view = camera->GetViewRect();
    EXPECT_NEAR(view.min.x, topLeft.x, 1e-4f);
    // Upwards the vehicle at its start holds the view back, clear of the joystick.
    EXPECT_LE(view.max.y, topLeft.y);
    EXPECT_EQ(camera->GetTransform().GetPosition().z, -10.0f);
}

} // namespace
