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
// onto the map's corners; the camera stays inside them.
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
    EXPECT_EQ(camera->GetTransform().GetPosition(), (engine::Vector3{topLeft.x, topLeft.y, -10.0f}));
}

} // namespace
