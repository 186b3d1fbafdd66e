#pragma once
#include "platform/scene/Vector2.h"

namespace engine {
class Camera;
}

// What the touch controls and the camera share about the screen and the scene.
namespace InputScene {

// Every scene but the start menu ("0") builds a level.
bool IsPlayableScene();
// Null when the scene has no camera.
engine::Camera* MainCamera();
engine::Vector2 ScreenToWorld(const engine::Camera& camera, engine::Vector2 screenPoint);
engine::Vector2 CameraPosition(const engine::Camera& camera);
// The width in pixels of the screen that touches and canvases are measured on.
int ScreenWidth();

} // namespace InputScene
