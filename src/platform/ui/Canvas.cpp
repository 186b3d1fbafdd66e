/*
 * Fits a tree of interface objects to the screen and collects its graphics in drawing order. An
 * enabled canvas is registered with the CanvasSystem. Layout scales and centres the root first,
 * then walks down the tree, since each UIRect is placed within the rectangle of its parent.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(FieldVisitor& v)
{
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable()
{
    // A canvas brings pointer events with it.
    GetRuntime().GetSystem<EventSystem>();
    GetRuntime().GetSystem<CanvasSystem>().Register(*this);
}

void Canvas::OnDisable()
{
    if (auto* canvases = GetRuntime().FindSystem<CanvasSystem>()) canvases->Unregister(*this);
}

float Canvas::ScaleFactorFor(Vector2 screenSize, Vector2 reference, float match)
{
    // Without positive sizes the ratios below have no usable logarithm, so the scale stays at 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // Blending the logarithms treats growing and shrinking alike.
    float byWidth = std::log2(screenSize.x / reference.x);
    float byHeight = std::log2(screenSize.y / reference.y);
    // For a 3840x1080 screen and a 1920x1080 reference the logarithms are 1 and 0; match 0.5
    // blends them to 0.5, a scale of about 1.41.
    return std::exp2(Mathf::Lerp(byWidth, byHeight, match));
}

void Canvas::Layout(const ScreenMetrics& screen, std::vector<Ref<Graphic>>& drawOrder)
{
    ScreenRect full = screen.Full();
    _scaleFactor = ScaleFactorFor(full.Size(), referenceResolution, matchWidthOrHeight);
    Transform& t = GetTransform();
    // Only x and y follow the screen; the object keeps its own z.
    Vector3 centre{full.width / 2.0f, full.height / 2.0f, t.GetPosition().z};
    if (t.GetPosition() != centre) t.SetPosition(centre);
    Vector3 scale{_scaleFactor, _scaleFactor, 1.0f};
    if (t.GetLocalScale() != scale) t.SetLocalScale(scale);
    LayoutChildren(GetGameObject(), full, screen, drawOrder);
}

void Canvas::LayoutChildren(GameObject& parent, const ScreenRect& parentRect, const ScreenMetrics& screen,
                            std::vector<Ref<Graphic>>& drawOrder)
{
    for (const auto& child : parent.GetChildren()) {
        // Skipping a child skips everything below it as well.
        if (!child->GetActiveSelf() || child->GetComponent<Canvas>()) continue;
        // A child without a UIRect hands its parent's rectangle on to its own children, and its
        // own graphics are not collected.
        ScreenRect rect = parentRect;
        if (UIRect* r = child->GetComponent<UIRect>()) {
            r->Layout(parentRect, screen);
            rect = r->GetScreenRect();
            // Added before the recursion below, so children are drawn over their parent.
            for (Graphic* g : child->GetComponents<Graphic>())
                if (g->GetEnabled()) drawOrder.emplace_back(g);
        }
        LayoutChildren(*child, rect, screen, drawOrder);
    }
}

} // namespace engine
