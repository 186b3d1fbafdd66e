#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/CameraControllerScript.h"
#include "input/CanvasMoveCameraScript.h"

using engine::Vector2;

namespace {

// The controls and the camera template; no limit markers, so the view can go anywhere.
class ViewDragTest : public ControlsFixture {
protected:
    ViewDragTest()
    {
        engine::GameObject* body = runtime->CreateGameObject("Player Body");
        runtime->CreateGameObject("Player Front Direction Point", &body->GetTransform());
        cameraObject = Instantiate(CAMERA_TEMPLATE);
        controller = cameraObject->GetComponent<CameraControllerScript>();
        AddControls();
        drag = runtime->FindObjectOfType<CanvasMoveCameraScript>();
        Frames(1);
    }
    Vector2 CameraAt() const { return cameraObject->GetTransform().GetPosition().XY(); }
    // Screen points on the play field, clear of the joystick and the fire field.
    static constexpr Vector2 FIELD{1100.0f, 900.0f};

    engine::GameObject* cameraObject;
    CameraControllerScript* controller;
    CanvasMoveCameraScript* drag;
};

TEST_F(ViewDragTest, DragKeepsTheTouchedPointUnderTheFingerUntilTheJoystickIsPressed)
{
    Press(0, FIELD);
    Frames(1);
    EXPECT_TRUE(controller->isFollowingFinger);
    EXPECT_FALSE(controller->isFollowingPlayer);
    EXPECT_FALSE(Named("JoystickActiveField").GetActiveSelf()) << "the joystick cannot be grabbed now";
    Vector2 touched = drag->pointA;

    Move(0, FIELD + Vector2{-240.0f, 120.0f});
    Frames(3);
    // Four units left and two up on the screen: the view moves the other way.
    EXPECT_NEAR(CameraAt().x, 4.0f, 1e-3f);
    EXPECT_NEAR(CameraAt().y, -2.0f, 1e-3f);
    EXPECT_NEAR(drag->pointB.x, touched.x, 1e-3f);
    EXPECT_NEAR(drag->pointB.y, touched.y, 1e-3f);

    Lift(0, FIELD + Vector2{-240.0f, 120.0f});
    Frames(30);
    EXPECT_FALSE(controller->isFollowingFinger);
    EXPECT_TRUE(Named("JoystickActiveField").GetActiveSelf());
    EXPECT_NEAR(CameraAt().x, 4.0f, 1e-3f) << "parked where the drag left it";

    Press(1, CentreOf("Joystick Place"));
    Frames(1);
    EXPECT_TRUE(controller->isFollowingPlayer);
    Frames(30);
    EXPECT_LT(CameraAt().x, 3.5f) << "gliding back to the vehicle";
}

TEST_F(ViewDragTest, NoDragWhileTheJoystickSteersOrWithTwoFingers)
{
    struct Row {
        const char* what;
        std::function<void()> setUp;
        int framesBefore;
    };
    const Row rows[] = {
        {"finger on the joystick", [this] { Press(5, CentreOf("Joystick Place")); }, 2},
        {"keys steering", [this] { input.InjectKey(SDL_SCANCODE_W, true); }, 2},
        {"two fingers on the field", [this] { Press(5, FIELD + Vector2{200.0f, 0.0f}); }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.setUp();
        Frames(r.framesBefore);
        Vector2 before = CameraAt();
        Press(0, FIELD);
        Frames(1);
        Move(0, FIELD + Vector2{-300.0f, 0.0f});
        Frames(3);
        EXPECT_FALSE(controller->isFollowingFinger);
        EXPECT_NEAR(CameraAt().x, before.x, 0.05f);
        Lift(0, FIELD + Vector2{-300.0f, 0.0f});
        Lift(5, {});
        input.InjectKey(SDL_SCANCODE_W, false);
        Frames(2);
    }
}

TEST_F(ViewDragTest, SecondFingerDuringADragHoldsTheView)
{
    Press(0, FIELD);
    Frames(1);
    // The drag measures its step; the camera takes it in the next frame, as the second
    // finger lands.
    Move(0, FIELD + Vector2{-240.0f, 0.0f});
    Frames(1);
    // On the fire field: the drag area's own press and release would end the drag.
    Press(1, CentreOf("The Sprite"));
    Frames(60);
    EXPECT_NEAR(CameraAt().x, 4.0f, 1e-3f) << "the view must not run on by its last step";
    Lift(1, CentreOf("The Sprite"));
    Frames(3);
    EXPECT_NEAR(CameraAt().x, 4.0f, 1e-3f);
    Move(0, FIELD + Vector2{-300.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(CameraAt().x, 5.0f, 1e-3f) << "the drag goes on from where it held";
}

TEST_F(ViewDragTest, ReturnToPlayerViewAfterADelay)
{
    controller->isFollowingPlayer = false;
    controller->isFollowingFinger = true;
    drag->StartCoroutine(drag->ReturnToPlayerView(0.5f));
    Frames(25);
    EXPECT_FALSE(controller->isFollowingPlayer);
    Frames(10);
    EXPECT_TRUE(controller->isFollowingPlayer);
    EXPECT_FALSE(controller->isFollowingFinger);
}


} // namespace
