/*
 * Fades on-screen controls while the vehicle or the finish lies beneath them. Start gathers the
 * controls' rectangles and two kinds of sprite groups, one for the vehicle and one for the finish
 * with its descendants. Each Update turns every group into a screen box, tests the boxes against
 * each control and calls Fade only for a control whose state has changed. The groups are collected
 * once, while their boxes are computed afresh each frame.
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

ENGINE_REGISTER_COMPONENT(ControlsClearOfVehicleScript);

using engine::Rect;
using engine::Vector3;

namespace {

// The box on the screen, in pixels, around the sprites that show; empty without a camera or
// without any.
std::optional<engine::ScreenRect> ScreenBoxOf(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites)
{
    engine::Camera* camera = InputScene::MainCamera();
    if (!camera) return std::nullopt;
    std::optional<Rect> shown;
    for (const auto& ref : sprites) {
        const engine::SpriteRenderer* sprite = ref.Get();
        // A destroyed or hidden sprite adds nothing, so a finish that is switched off fades no
        // control.
        if (!sprite || !sprite->IsActiveAndEnabled()) continue;
        const Rect bounds = sprite->GetBounds();
        // The first visible sprite starts the box; starting from an empty rectangle at the origin
        // would stretch it to there.
        if (!shown) shown = bounds;
        shown->Encapsulate(bounds.min);
        shown->Encapsulate(bounds.max);
    }
    if (!shown) return std::nullopt;
    const Rect world = *shown;
    Vector3 low = camera->WorldToScreenPoint({world.min.x, world.min.y, 0.0f});
    Vector3 high = camera->WorldToScreenPoint({world.max.x, world.max.y, 0.0f});
    // The projected corners are sorted, so the box has its low corner first even if the projection
    // swaps them.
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
    // Empty entries are skipped here, so each stored control was built from an existing object.
    for (const auto& root : controls)
        if (root) _controls.push_back({HudControlRects(*root)});
    if (engine::GameObject* vehicle = GetRuntime().Find(VEHICLE_SPRITE_NAME))
        _keptInSight.push_back({vehicle->GetComponent<engine::SpriteRenderer>()});
    // The search runs only once: a finish created after this Start would not be watched.
    if (engine::GameObject* finish = GetRuntime().Find(FINISH_NAME)) {
        auto& sprites = _keptInSight.emplace_back();
        std::vector<engine::GameObject*> open{finish};
        // Walks the finish and all its descendants with a stack instead of recursion. The visiting
        // order does not matter, because the sprites are merged into one box. The sprites
        // reference stays valid since _keptInSight does not grow during the walk.
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            for (engine::SpriteRenderer* s : o->GetComponents<engine::SpriteRenderer>()) sprites.emplace_back(s);
            for (const auto& child : o->GetChildren()) open.push_back(child.get());
        }
    }
}

void ControlsClearOfVehicleScript::Update()
{
    std::vector<engine::ScreenRect> boxes;
    // Vehicle and finish keep separate boxes; a joint one would also cover the space between them
    // and fade controls that neither touches.
    for (const auto& sprites : _keptInSight)
        if (std::optional<engine::ScreenRect> box = ScreenBoxOf(sprites)) boxes.push_back(*box);
    for (Control& control : _controls) {
        const bool isUnder = std::any_of(boxes.begin(), boxes.end(),
                                         [&](const engine::ScreenRect& box) { return control.rects.AnyOverlaps(box); });
        // Fading only on a change lets a running fade finish; a call in each frame would keep
        // restarting it.
        if (isUnder != control.isTranslucent) Fade(control, isUnder);
    }
}

bool ControlsClearOfVehicleScript::IsTranslucent(const engine::GameObject& control) const
{
    // The object is compared by address with each control's root, so a child of a control, or an
    // object that is not listed, gives false.
    return std::any_of(_controls.begin(), _controls.end(),
                       [&](const Control& c) { return c.rects.Root() == &control && c.isTranslucent; });
}

void ControlsClearOfVehicleScript::Fade(Control& control, bool isTranslucent) const
{
    // The state records the fade's goal and not its progress: IsTranslucent answers true from the
    // fade's first moment.
    control.isTranslucent = isTranslucent;
    // Graphics that have since been destroyed are skipped. The factor works on top of the chosen
    // opacity: 0.5 with a factor of 0.3 shows as 0.15, and a factor of 1 gives back 0.5.
    for (const auto& ref : control.rects.Graphics())
        if (engine::Graphic* g = ref.Get()) g->CrossFadeAlpha(isTranslucent ? translucentAlpha : 1.0f, fadeSeconds, true);
}
