/*
 * Small helpers without state of their own: they ask the engine or the game manager at each call,
 * so a caller that must notice a change, such as a new screen width, has to keep the old value
 * itself.
 */
#include "input/InputScene.h"

#include "core/GameManagerScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"

namespace InputScene {

bool IsPlayableScene() { return GameManagerScript::staticSelectedCurrentScene != "0"; }

engine::Camera* MainCamera() { return engine::Camera::GetMain(); }

engine::Vector2 ScreenToWorld(const engine::Camera& camera, engine::Vector2 screenPoint)
{
    return camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY();
}

engine::Vector2 CameraPosition(const engine::Camera& camera) { return camera.GetTransform().GetPosition().XY(); }

int ScreenWidth() { return engine::Runtime::Current().GetSystem<engine::InputSystem>().GetScreen().width; }

} // namespace InputScene
