/*
 * Compares the vehicle sprite's box with the rectangles of each control's visible graphics every
 * frame, both in screen pixels, and starts a fade when the answer changes. Start gathers the
 * graphics and the sprite once, so images added to a control later take no part. The isTranslucent
 * flag of a control holds the last direction asked for, not how far the fade has come.
 */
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
#include "platform/ui/UIRect.h"

ENGINE_REGISTER_COMPONENT(ControlsClearOfVehicleScript);

using engine::Rect;
using engine::Vector3;

namespace {

// The vehicle's box on the screen, in pixels; empty without a camera or a vehicle.
std::optional<Rect> ScreenBoxOf(const engine::SpriteRenderer* sprite)
{
    engine::Camera* camera = InputScene::MainCamera();
    if (!sprite || !camera || !sprite->IsActiveAndEnabled()) return std::nullopt;
    Rect world = sprite->GetBounds();
    Vector3 low = camera->WorldToScreenPoint({world.min.x, world.min.y, 0.0f});
    Vector3 high = camera->WorldToScreenPoint({world.max.x, world.max.y, 0.0f});
    // Sorted on each axis, so that min stays at or below max even if the projection swaps the
    // corners: x values of 900 and 700 give a box from 700 to 900.
    return Rect{{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::max(low.x, high.x), std::max(low.y, high.y)}};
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
    for (const auto& root : controls) {
        if (!root) continue;
        Control& control = _controls.emplace_back();
        control.root = root;
        CollectGraphics(*root, control.graphics);
    }
    // Looked up only here; without the object the reference stays unset and no control is ever
    // faded.
    if (engine::GameObject* vehicle = GetRuntime().Find(VEHICLE_SPRITE_NAME))
        _vehicleSpriteRef = vehicle->GetComponent<engine::SpriteRenderer>();
}

void ControlsClearOfVehicleScript::Update()
{
    std::optional<Rect> vehicle = ScreenBoxOf(_vehicleSpriteRef.Get());
    for (Control& control : _controls) {
        // Without a vehicle box every control counts as uncovered, so one that was faded comes
        // back.
        bool isUnder = vehicle && IsUnderVehicle(control, *vehicle);
        if (isUnder != control.isTranslucent) Fade(control, isUnder);
    }
}

bool ControlsClearOfVehicleScript::IsTranslucent(const engine::GameObject& control) const
{
    // Matches the listed root object itself; a child of a control, or an object not in the list,
    // gives false.
    return std::any_of(_controls.begin(), _controls.end(),
                       [&](const Control& c) { return c.root.Get() == &control && c.isTranslucent; });
}

void ControlsClearOfVehicleScript::CollectGraphics(engine::GameObject& object,
                                                   std::vector<engine::Ref<engine::Graphic>>& graphics)
{
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) graphics.emplace_back(g);
    for (const auto& child : object.GetChildren()) CollectGraphics(*child, graphics);
}

bool ControlsClearOfVehicleScript::IsUnderVehicle(const Control& control, const Rect& vehicle) const
{
    // Only what shows counts: the touch areas are invisible and far larger than their images.
    for (const auto& ref : control.graphics) {
        const engine::Graphic* g = ref.Get();
        if (!g || !g->IsActiveAndEnabled() || g->color.a <= 0.0f) continue;
        const engine::UIRect* rect = g->GetGameObject().GetComponent<engine::UIRect>();
        if (!rect) continue;
        const engine::ScreenRect& r = rect->GetScreenRect();
        if (r.IsEmpty()) continue;
        if (vehicle.Overlaps({{r.x, r.y}, {r.x + r.width, r.y + r.height}})) return true;
    }
    return false;
}

void ControlsClearOfVehicleScript::Fade(Control& control, bool isTranslucent) const
{
    // Set when the fade starts, so that Update does not ask for the same fade again while it runs,
    // and a vehicle leaving halfway turns it round. The 1.0 below is a factor, not full opacity:
    // with a chosen opacity of 0.5 the image returns to 0.5, and a factor of 0.3 shows it at 0.15.
    control.isTranslucent = isTranslucent;
    for (const auto& ref : control.graphics)
        if (engine::Graphic* g = ref.Get()) g->CrossFadeAlpha(isTranslucent ? translucentAlpha : 1.0f, fadeSeconds, true);
}
