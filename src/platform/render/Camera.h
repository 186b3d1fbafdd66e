#pragma once
#include "platform/render/Rect.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vector3.h"

namespace engine {

class RenderSystem;

// An orthographic view centred on its object's position, looking along +z. Screen points
// are in output pixels with the origin at the bottom left and y up; their z is the
// distance from the camera.
class Camera final : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* GetMain();

    PixelSize GetScreenSize() const;
    float GetAspect() const;
    // Screen pixels per world unit.
    float GetPixelsPerUnit() const;
    // What the camera sees, in world units.
    Rect GetViewRect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

private:
    RenderSystem* _system = nullptr;
};

} // namespace engine
