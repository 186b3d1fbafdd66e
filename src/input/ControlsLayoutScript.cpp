/*
 * Works out a Layout from the settings, the screen and the original poses, and writes it to the
 * parts only when it differs from the one last applied. Awake records each part's pose and each
 * graphic's alpha once; every placement starts from those records, so scale and opacity never
 * build up over repeated calls. ApplySettings is the one way in for Start, Update and
 * ControlSettingsSystem, and does nothing until the originals are taken.
 */
#include "input/ControlsLayoutScript.h"

#include <algorithm>
#include <limits>

#include "input/ControlSettingsSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

ENGINE_REGISTER_COMPONENT(ControlsLayoutScript);

using engine::ScreenMetrics;
using engine::ScreenRect;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float UNLIMITED = std::numeric_limits<float>::max();
// Kept between a part and the edge it must not cross, in screen pixels.
constexpr float CLEARANCE = 1.0f;
} // namespace

void ControlsLayoutScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("joystickParts", joystickParts);
    v.Field("joystickPlace", joystickPlace);
    v.Field("imageJoystickTouch", imageJoystickTouch);
    v.Field("joystickActiveField", joystickActiveField);
    v.Field("buttonActiveField", buttonActiveField);
    v.Field("mirroredParts", mirroredParts);
}

void ControlsLayoutScript::Awake() { TakeOriginals(); }

void ControlsLayoutScript::Start() { ApplySettings(); }

void ControlsLayoutScript::Update()
{
    // The screen may have changed (a resized window): what fits may have too.
    ApplySettings();
}

void ControlsLayoutScript::ApplySettings()
{
    if (!_hasOriginals) return;
    Layout layout = LayoutFor(GetRuntime().GetSystem<ControlSettingsSystem>().GetSettings());
    // _isPlaced lets the first placement through even when the wanted layout equals the default
    // one in _applied.
    if (_isPlaced && layout == _applied) return;
    Place(layout);
}

void ControlsLayoutScript::TakeOriginals()
{
    // The order matters: AddPart skips an object it already knows, so the first group wins. A fire
    // field listed again in mirroredParts is still scaled as the fire field.
    for (const auto& part : joystickParts) AddPart(part, Group::Joystick);
    AddPart(buttonActiveField, Group::FireField);
    AddPart(joystickActiveField, Group::Mirrored);
    for (const auto& part : mirroredParts) AddPart(part, Group::Mirrored);
    _hasOriginals = true;
}

void ControlsLayoutScript::AddPart(const engine::Ref<engine::GameObject>& object, Group group)
{
    if (!object || OriginalOf(object)) return;
    UIRect* rect = object->GetComponent<UIRect>();
    if (!rect) return;
    // The values follow the order of Pose's fields; five of them share one type, so a swapped pair
    // would still compile.
    _parts.push_back({rect, group,
                      {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta,
                       object->GetTransform().GetLocalScale()}});
    AddGraphics(*object);
}

void ControlsLayoutScript::AddGraphics(engine::GameObject& object)
{
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) _graphics.push_back({g, g->color.a});
    for (const auto& child : object.GetChildren()) AddGraphics(*child);
}

// Null for an unset object, one without a UIRect or one never added. The pointer leads into
// _parts, so use it before another part is added, which may move the elements.
const ControlsLayoutScript::Pose* ControlsLayoutScript::OriginalOf(const engine::Ref<engine::GameObject>& object) const
{
    UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    for (const Part& part : _parts)
        if (rect && part.rect.Get() == rect) return &part.original;
    return nullptr;
}

ControlsLayoutScript::Layout ControlsLayoutScript::LayoutFor(const ControlSettings& settings) const
{
    ScreenMetrics screen = GetRuntime().GetSystem<engine::InputSystem>().GetScreen();
    float canvasScale = CanvasScale(screen);
    Layout layout;
    layout.isMirrored = settings.isLeftHanded;
    layout.opacity = settings.controlsOpacity;
    // The chosen size is a wish and the fitting scale a ceiling: 1.5 with room for 1.2 gives 1.2,
    // while 0.8 stays 0.8. UNLIMITED, returned when the parts cannot be measured, leaves the wish
    // as it is.
    layout.joystickScale = std::min(settings.controlsSize, FittingJoystickScale(screen, canvasScale, layout.isMirrored));
    layout.fireFieldScale = std::min(settings.controlsSize, FittingFireFieldScale(screen, canvasScale));
    return layout;
}

float ControlsLayoutScript::CanvasScale(const ScreenMetrics& screen) const
{
    // The nearest canvas above this object counts; one on the object itself is not looked at.
    for (engine::Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>())
            return engine::Canvas::ScaleFactorFor(screen.Full().Size(), canvas->referenceResolution,
                                                  canvas->matchWidthOrHeight);
    return 1.0f;
}

float ControlsLayoutScript::FittingJoystickScale(const ScreenMetrics& screen, float canvasScale, bool isMirrored) const
{
    const Pose* place = OriginalOf(joystickPlace);
    const Pose* knob = OriginalOf(imageJoystickTouch);
    if (!place || !knob || canvasScale <= 0.0f) return UNLIMITED;
    ScreenRect safe = screen.SafeArea();
    // The parts are anchored to the safe area, but the followed third is counted from the screen's
    // edge, so the strip between them is lost. On a screen 2400 wide with a safe area from 100 to
    // 2360, that is 100 on the left and 40 on the right.
    float inset = isMirrored ? static_cast<float>(screen.width) - (safe.x + safe.width) : safe.x;
    // The finger is followed in the third of the screen on the joystick's side.
    float followed = static_cast<float>(screen.width / 3) - CLEARANCE - inset;
    // Pixels from the corner to the part's far edge at size 1. With a canvas scale of 2, position
    // 150, pivot 0.5 and width 200 it is 2 * (150 + 100) = 500; if 599 pixels are followed, the
    // base may grow to about 1.2. The original poses serve the mirrored layout too, as mirroring
    // keeps the distances.
    auto reach = [canvasScale](const Pose& p) {
        return canvasScale * (p.anchoredPosition.x + (1.0f - p.pivot.x) * p.sizeDelta.x * p.scale.x);
    };
    // JoistickScript moves the knob by this many pixels whatever the joystick's size, so the
    // travel is taken off the room instead of being scaled. Both this and the third above must
    // match its MeasureScreen.
    float knobTravel = static_cast<float>(screen.width / 20);
    return std::min(followed / reach(*place), (followed - knobTravel) / reach(*knob));
}

float ControlsLayoutScript::FittingFireFieldScale(const ScreenMetrics& screen, float canvasScale) const
{
    const Pose* field = OriginalOf(joystickActiveField);
    const Pose* fire = OriginalOf(buttonActiveField);
    if (!field || !fire || canvasScale <= 0.0f) return UNLIMITED;
    ScreenRect safe = screen.SafeArea();
    // The anchors' share of the safe area plus the fixed part: anchors 0 to 0.5 on 2000 pixels
    // with no sizeDelta take 1000. A fire field 900 wide may then grow to 999 / 900 = 1.11 across,
    // if the height allows it.
    float fieldWidth = (field->anchorMax.x - field->anchorMin.x) * safe.width + canvasScale * field->sizeDelta.x;
    Vector2 fireSize{canvasScale * fire->sizeDelta.x * fire->scale.x, canvasScale * fire->sizeDelta.y * fire->scale.y};
    if (fireSize.x <= 0.0f || fireSize.y <= 0.0f) return UNLIMITED;
    return std::min((safe.width - fieldWidth - CLEARANCE) / fireSize.x, (safe.height - CLEARANCE) / fireSize.y);
}

void ControlsLayoutScript::Place(const Layout& layout)
{
    for (const Part& part : _parts) {
        UIRect* rect = part.rect.Get();
        if (!rect) continue;
        Pose pose = part.original;
        if (layout.isMirrored) {
            // The two anchors trade places so that min stays below max: 0 to 0.3 becomes 0.7 to 1.
            // Both lines read the original, since pose.anchorMin is already overwritten by the
            // second.
            pose.anchorMin.x = 1.0f - part.original.anchorMax.x;
            pose.anchorMax.x = 1.0f - part.original.anchorMin.x;
            pose.pivot.x = 1.0f - pose.pivot.x;
            pose.anchoredPosition.x = -pose.anchoredPosition.x;
        }
        float scale = part.group == Group::Joystick    ? layout.joystickScale
                      : part.group == Group::FireField ? layout.fireFieldScale
                                                       : 1.0f;
        // About the anchor: the part keeps its corner and its distance grows with it.
        rect->anchorMin = pose.anchorMin;
        rect->anchorMax = pose.anchorMax;
        rect->pivot = pose.pivot;
        rect->anchoredPosition = pose.anchoredPosition * scale;
        // The size on screen grows through the local scale alone; sizeDelta keeps its template
        // value, and scaling it as well would count the size twice.
        Vector3 localScale{pose.scale.x * scale, pose.scale.y * scale, pose.scale.z};
        engine::Transform& t = rect->GetTransform();
        if (t.GetLocalScale() != localScale) t.SetLocalScale(localScale);
    }
    // Multiplied from the recorded alpha: 0.8 at opacity 0.5 gives 0.4, and 0.8 again at opacity
    // 1. A graphic recorded with alpha 0 stays invisible.
    for (const GraphicAlpha& g : _graphics)
        if (g.graphic) g.graphic->color.a = g.alpha * layout.opacity;
    _applied = layout;
    _isPlaced = true;
}
