#include "input/ControlsClearOfVehicleScript.h"

#include <algorithm>
#include <optional>

#include "input/InputScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(ControlsClearOfVehicleScript);

using engine::Rect;
using engine::Vector3;

namespace {

// The vehicle's box on the screen, in pixels; empty without a camera or a vehicle.
std::optional<engine::ScreenRect> ScreenBoxOf(const engine::SpriteRenderer* sprite)
{
    engine::Camera* camera = InputScene::MainCamera();
    if (!sprite || !camera || !sprite->IsActiveAndEnabled()) return std::nullopt;
    Rect world = sprite->GetBounds();
    Vector3 low = camera->WorldToScreenPoint({world.min.x, world.min.y, 0.0f});
    Vector3 high = camera->WorldToScreenPoint({world.max.x, world.max.y, 0.0f});
    return engine::ScreenRect::FromMinMax({std::min(low.x, high.x), std::min(low.y, high.y)},
                                          {std::max(low.x, high.x), std::max(low.y, high.y)});
}

} // namespace

void ControlsClearOfVehicleScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("controls", controls);
    v.Field("translucentAlpha", translucentAlpha);
    v.Field("fadeSeconds", fadeSeconds);
}

void ControlsClearOfVehicleScript::Start()
{
    for (const auto& root : controls)
        if (root) _controls.push_back({HudControlRects(*root)});
    if (engine::GameObject* vehicle = GetRuntime().Find(VEHICLE_SPRITE_NAME))
        _vehicleSpriteRef = vehicle->GetComponent<engine::SpriteRenderer>();
}

void ControlsClearOfVehicleScript::Update()
{
    std::optional<engine::ScreenRect> vehicle = ScreenBoxOf(_vehicleSpriteRef.Get());
    for (Control& control : _controls) {
        bool isUnder = vehicle && control.rects.AnyOverlaps(*vehicle);
        if (isUnder != control.isTranslucent) Fade(control, isUnder);
    }
}

bool ControlsClearOfVehicleScript::IsTranslucent(const engine::GameObject& control) const
{
    return std::any_of(_controls.begin(), _controls.end(),
                       [&](const Control& c) { return c.rects.Root() == &control && c.isTranslucent; });
}

void ControlsClearOfVehicleScript::Fade(Control& control, bool isTranslucent) const
{
    control.isTranslucent = isTranslucent;
    for (const auto& ref : control.rects.Graphics())
        if (engine::Graphic* g = ref.Get()) g->CrossFadeAlpha(isTranslucent ? translucentAlpha : 1.0f, fadeSeconds, true);
}
