/*
 * Maps between world units and output pixels for an orthographic view. The conversions share one
 * scale, taken from the screen height and orthographicSize, and measure from the screen's centre,
 * where the object's position lies. Awake registers the camera with the render system and
 * OnDestroy takes it out again.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::Reflect(FieldVisitor& v)
{
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::Awake()
{
    _system = &GetRuntime().GetSystem<RenderSystem>();
    _system->Register(*this);
}

void Camera::OnDestroy()
{
    if (_system) _system->Unregister(*this);
    _system = nullptr;
}

Camera* Camera::GetMain()
{
    if (!Runtime::HasCurrent()) return nullptr;
    RenderSystem* system = Runtime::Current().FindSystem<RenderSystem>();
    return system ? system->GetMainCamera() : nullptr;
}

PixelSize Camera::GetScreenSize() const
{
    // Before Awake and after OnDestroy the pointer is null, so the runtime is asked instead.
    return _system ? _system->GetScreenSize() : GetRuntime().GetSystem<RenderSystem>().GetScreenSize();
}

float Camera::GetAspect() const
{
    PixelSize s = GetScreenSize();
    // Sizes below one pixel count as 1, which keeps a zero height from dividing by zero.
    return static_cast<float>(std::max(s.width, 1)) / static_cast<float>(std::max(s.height, 1));
}

float Camera::GetPixelsPerUnit() const
{
    // With a height of 1080 and a size of 5 this gives 1080 / 10 = 108 pixels per unit.
    return static_cast<float>(std::max(GetScreenSize().height, 1)) / (2.0f * std::max(orthographicSize, 1e-6f));
}

Rect Camera::GetViewRect() const
{
    float halfHeight = std::max(orthographicSize, 1e-6f);
    return Rect::FromCenter(GetTransform().GetPosition().XY(), {halfHeight * GetAspect(), halfHeight});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    PixelSize s = GetScreenSize();
    float unitsPerPixel = 1.0f / GetPixelsPerUnit();
    Vector3 eye = GetTransform().GetPosition();
    // On a 1920 by 1080 screen at size 5, x = 1068 is 108 pixels right of the centre, so one unit
    // right of the eye.
    return {eye.x + (screen.x - s.width * 0.5f) * unitsPerPixel, eye.y + (screen.y - s.height * 0.5f) * unitsPerPixel,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    PixelSize s = GetScreenSize();
    float pixelsPerUnit = GetPixelsPerUnit();
    Vector3 eye = GetTransform().GetPosition();
    return {s.width * 0.5f + (world.x - eye.x) * pixelsPerUnit, s.height * 0.5f + (world.y - eye.y) * pixelsPerUnit,
            world.z - eye.z};
}

} // namespace engine
