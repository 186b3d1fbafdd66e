// Per-frame cost of the joystick and the camera: their own updates, and whole frames of a
// scene with the on-screen controls, side by side with the same scene left untouched.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/GameManagerScript.h"
#include "input/CameraControllerScript.h"
#include "input/JoistickScript.h"
#include "platform/assets/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace {

// A level scene on a 1920 x 1080 screen: the camera template following a target, the
// controls template on a canvas, and the limit markers.
class ControlsScene {
public:
    ControlsScene() : runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0))
    {
        GameManagerScript::staticSelectedCurrentScene = "1";
        input = &runtime.GetSystem<engine::InputSystem>();
        input->SetScreen({1920, 1080, 1.0f, {}});
        runtime.GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({1920, 1080});
        engine::GameObject* body = runtime.CreateGameObject("Player Body");
        target = runtime.CreateGameObject("Player Front Direction Point", &body->GetTransform());
        AddLimit("Camera Limit Top-Left", {-100.0f, 100.0f});
        AddLimit("Camera Limit Bottom-Right", {100.0f, -100.0f});
        camera = runtime.Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Mandatory Elements/_Camera/Main Camera"))
                     ->GetComponent<CameraControllerScript>();
        engine::GameObject* canvas = runtime.CreateGameObject("Canvas UI");
        canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 1.0f;
        runtime.Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Mandatory Elements/_Canvas_UI/Game Controls"),
                            &canvas->GetTransform());
        joystick = runtime.FindObjectOfType<JoistickScript>();
        runtime.Frame();
        centre = runtime.Find("Joystick Place")->GetComponent<engine::UIRect>()->GetScreenRect().Min() + engine::Vector2{180, 180};
    }
    ~ControlsScene() { GameManagerScript::staticSelectedCurrentScene = "0"; }

    void AddLimit(const char* name, engine::Vector2 corner)
    {
        engine::GameObject* marker = runtime.CreateGameObject(name);
        runtime.CreateGameObject("Limit Point", &marker->GetTransform())->GetTransform().SetPosition({corner.x, corner.y, 0});
    }
    // A finger on the joystick, circling its centre beyond the running range.
    void HoldFinger() { input->InjectTouch(engine::TouchPhase::Began, 0, centre + engine::Vector2{90, 0}); }
    void CircleFinger(int step)
    {
        float a = 0.1f * static_cast<float>(step);
        input->InjectTouch(engine::TouchPhase::Moved, 0, centre + engine::Vector2{90 * std::cos(a), 90 * std::sin(a)});
    }
    void MoveTarget(int step)
    {
        float a = 0.01f * static_cast<float>(step);
        target->GetTransform().SetPosition({20 * std::cos(a), 20 * std::sin(a), 0});
    }

    engine::Runtime runtime;
    engine::InputSystem* input;
    engine::GameObject* target;
    CameraControllerScript* camera;
    JoistickScript* joystick;
    engine::Vector2 centre;
};

void BM_JoystickUpdateSteering(benchmark::State& state)
{
    ControlsScene scene;
    scene.HoldFinger();
    scene.runtime.Frame();
    scene.runtime.Frame();
    for (auto _ : state) {
        scene.joystick->Update();
        benchmark::DoNotOptimize(scene.joystick->directionVector);
    }
}
BENCHMARK(BM_JoystickUpdateSteering);

void BM_JoystickUpdateIdle(benchmark::State& state)
{
    ControlsScene scene;
    for (auto _ : state) {
        scene.joystick->Update();
        benchmark::DoNotOptimize(scene.joystick->isTouched);
    }
}
BENCHMARK(BM_JoystickUpdateIdle);

void BM_CameraUpdateGliding(benchmark::State& state)
{
    ControlsScene scene;
    int step = 0;
    for (auto _ : state) {
        scene.MoveTarget(++step);
        scene.camera->Update();
        benchmark::DoNotOptimize(scene.camera->velocity);
    }
}
BENCHMARK(BM_CameraUpdateGliding);

// Whole frames: the scene with a finger steering and the camera gliding, and the same
// scene with nobody touching it.
void BM_FrameSteeringAndGliding(benchmark::State& state)
{
    ControlsScene scene;
    scene.HoldFinger();
    int step = 0;
    for (auto _ : state) {
        scene.CircleFinger(++step);
        scene.MoveTarget(step);
        scene.runtime.Frame();
    }
}
BENCHMARK(BM_FrameSteeringAndGliding);

void BM_FrameUntouched(benchmark::State& state)
{
    ControlsScene scene;
    for (auto _ : state) scene.runtime.Frame();
}
BENCHMARK(BM_FrameUntouched);

} // namespace
