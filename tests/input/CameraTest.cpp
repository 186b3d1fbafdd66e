#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ControlsFixture.h"
#include "input/CameraControllerScript.h"
#include "platform/app/Log.h"

using engine::Vector2;

namespace {

// The vehicle's follow target and the level's limit markers, whose points are the corners
// of what may show: on a 16:9 screen (a view of 32 by 18) the camera's centre stays
// within x -10 to 30 and y -5 to 10.
class CameraTest : public ControlsFixture {
protected:
    static constexpr Vector2 TOP_LEFT{-26.0f, 19.0f};
    static constexpr Vector2 BOTTOM_RIGHT{46.0f, -14.0f};

    explicit CameraTest(const char* scene = "1", bool withLimits = true) : ControlsFixture(scene)
    {
        engine::GameObject* body = runtime->CreateGameObject("Player Body");
        target = runtime->CreateGameObject("Player Front Direction Point", &body->GetTransform());
        if (withLimits) {
            AddLimit("Camera Limit Top-Left", TOP_LEFT);
            AddLimit("Camera Limit Bottom-Right", BOTTOM_RIGHT);
        }
        cameraObject = Instantiate(CAMERA_TEMPLATE);
        camera = cameraObject->GetComponent<engine::Camera>();
        controller = cameraObject->GetComponent<CameraControllerScript>();
        // The first frame of a run has no frame time to move in.
        Frames(1);
    }
    void AddLimit(const char* name, Vector2 corner)
    {
        // The marker's own position differs from its point's: the point is what counts.
        engine::GameObject* marker = runtime->CreateGameObject(name);
        marker->GetTransform().SetPosition({corner.x - 1.0f, corner.y + 1.0f, 0.0f});
        runtime->CreateGameObject("Limit Point", &marker->GetTransform())->GetTransform().SetPosition({corner.x, corner.y, 0.0f});
    }
    void PlaceTarget(Vector2 at) { target->GetTransform().SetPosition({at.x, at.y, 0.0f}); }
    Vector2 Position() const { return cameraObject->GetTransform().GetPosition().XY(); }
    // Snapping closes all but a few hundred-thousandths of the way.
    void ExpectAt(Vector2 expected, float tolerance = 2e-3f)
    {
        EXPECT_NEAR(Position().x, expected.x, tolerance);
        EXPECT_NEAR(Position().y, expected.y, tolerance);
    }
    void FramesFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // Members are initialised before the constructor's body runs, so warnings logged while the
    // camera is created are captured too.
    engine::LogCapture log;
    engine::GameObject* target;
    engine::GameObject* cameraObject;
    engine::Camera* camera;
    CameraControllerScript* controller;
};

TEST_F(CameraTest, SitsOnTheTargetForTheFirstSecondThenGlides)
{
    EXPECT_EQ(cameraObject->GetTransform().GetPosition().z, -10.0f);
    // With the constructor's frame this makes 56, still inside the first second of 60 frames; the
    // 12 frames after the loop lead past it.
    for (int i = 0; i < 55; ++i) {
        PlaceTarget({2.0f + 0.1f * i, 1.0f - 0.05f * i});
        Frames(1);
        ExpectAt({2.0f + 0.1f * i, 1.0f - 0.05f * i});
    }
    EXPECT_EQ(camera->orthographicSize, 9.0f);
    FramesFor(0.2);
    EXPECT_EQ(controller->smoothTimeX, CameraControllerScript::DEFAULT_SMOOTH_TIME);

    // A critically damped glide of 1.25 s leaves (1 + 1.6 t) e^(-1.6 t) of a jump behind.
    Vector2 start = Position();
    PlaceTarget(start + Vector2{10.0f, 5.0f});
    FramesFor(1.25);
    // At t = 1.25 the exponent is 2, so 3 e^-2, about 0.41, of the jump is left: the camera has
    // covered some 5.9 of the 10 units across and 3.0 of the 5 up.
    double left = 3.0 * std::exp(-2.0);
    ExpectAt(start + Vector2{10.0f, 5.0f} * static_cast<float>(1.0 - left), 0.1f);
    FramesFor(10.0);
    ExpectAt(start + Vector2{10.0f, 5.0f}, 1e-2f);
}

TEST_F(CameraTest, StaysInsideTheLimitMarkers)
{
    struct Row {
        Vector2 target;
        Vector2 camera;
    };
    // Seven rows of one frame each stay within the first second, so the camera reaches each place
    // at once. Each axis is limited on its own, and the corner rows are held on both.
    const Row rows[] = {
        {{-14.0f, 3.0f}, {-10.0f, 3.0f}},  // left of the top-left limit: y still follows
        {{35.0f, -2.0f}, {30.0f, -2.0f}},  {{4.0f, 12.0f}, {4.0f, 10.0f}},
        {{4.0f, -9.0f}, {4.0f, -5.0f}},    {{-20.0f, 20.0f}, {-10.0f, 10.0f}},
        {{31.0f, -6.0f}, {30.0f, -5.0f}},  {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Row& r : rows) {
        PlaceTarget(r.target);
        Frames(1);
        ExpectAt(r.camera);
    }
}

// Whatever the screen's shape, the view shows nothing beyond the limit points and follows
// the target where it can; a level narrower than the view is centred in it.
TEST_F(CameraTest, ViewStaysInsideTheLimitsAtEveryScreenShape)
{
    struct Shape {
        int width, height;
    };
    const Shape shapes[] = {{1920, 1080}, {960, 720}, {2340, 1080}, {2520, 1080}, {1080, 1920}, {5000, 1000}};
    const Vector2 targets[] = {{-40.0f, 30.0f}, {60.0f, -30.0f}, {10.0f, 2.0f}, {-40.0f, -30.0f}, {60.0f, 30.0f}};
    for (const Shape& shape : shapes) {
        SetScreen(shape.width, shape.height);
        const Vector2 half{9.0f * static_cast<float>(shape.width) / static_cast<float>(shape.height), 9.0f};
        for (Vector2 at : targets) {
            PlaceTarget(at);
            Frames(1);
            SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " target " << at.x << ", " << at.y);
            engine::Rect view = camera->GetViewRect();
            for (int axis = 0; axis < 2; ++axis) {
                const float low = axis == 0 ? TOP_LEFT.x : BOTTOM_RIGHT.y, high = axis == 0 ? BOTTOM_RIGHT.x : TOP_LEFT.y;
                const float h = axis == 0 ? half.x : half.y;
                const float c = axis == 0 ? Position().x : Position().y;
                const float t = axis == 0 ? at.x : at.y;
                if (high - low < 2.0f * h) {
                    EXPECT_NEAR(c, (low + high) * 0.5f, 1e-3f);
                    continue;
                }
                EXPECT_GE((axis == 0 ? view.min.x : view.min.y), low - 1e-3f);
                EXPECT_LE((axis == 0 ? view.max.x : view.max.y), high + 1e-3f);
                EXPECT_NEAR(c, std::clamp(t, low + h, high - h), 2e-3f);
            }
        }
    }
}

TEST_F(CameraTest, FrozenOrParkedCameraStaysWhereItIs)
{
    // Placed while the camera still snaps, so two frames bring it fully to (3, 3).
    PlaceTarget({3.0f, 3.0f});
    Frames(2);
    // Game over, and a parked view after a drag.
    for (bool gameOver : {true, false}) {
        // The first pass switches updates off altogether; the second leaves them on but has the
        // camera follow neither player nor finger.
        controller->updateCamera = !gameOver;
        controller->isFollowingPlayer = false;
        controller->isFollowingFinger = false;
        PlaceTarget({8.0f, -1.0f});
        FramesFor(2.0);
        ExpectAt({3.0f, 3.0f});
    }
    controller->isFollowingPlayer = true;
    Frames(1);
    // More than four seconds have passed, so the camera glides: one frame only starts it towards x
    // = 8.
    EXPECT_GT(Position().x, 3.0f);
}

class MenuCameraTest : public CameraTest {
protected:
    MenuCameraTest() : CameraTest("0") {}
};

TEST_F(MenuCameraTest, DoesNotMoveInTheMenu)
{
    PlaceTarget({5.0f, 5.0f});
    Frames(30);
    // The test never sets this flag, so the camera's own script must have switched it off for
    // scene 0.
    EXPECT_FALSE(controller->updateCamera);
    ExpectAt({0.0f, 0.0f});
}

class UnlimitedCameraTest : public CameraTest {
protected:
    UnlimitedCameraTest() : CameraTest("1", false) {}
};

TEST_F(UnlimitedCameraTest, MissingMarkersLeaveTheViewOpenAndAreReported)
{
    // With markers the view would stop at (-10, 10).
    PlaceTarget({-40.0f, 40.0f});
    Frames(2);
    ExpectAt({-40.0f, 40.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Camera limit not found: Camera Limit Top-Left/Limit Point"));
}

TEST_F(CameraTest, IntroZoomEndsAtTheWidestViewAtOnce)
{
    // No frame runs before the check, so the size must reach 15 within the call itself.
    EXPECT_TRUE(controller->InvokeOperation("CameraIntro"));
    EXPECT_EQ(camera->orthographicSize, 15.0f);
}

} // namespace
