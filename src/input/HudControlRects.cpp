/*
 * Gathers the graphics under a control's root once, at construction, and works out the rectangles
 * of those showing anew on each query.
 */
#include "input/HudControlRects.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

using engine::ScreenRect;

HudControlRects::HudControlRects(engine::GameObject& root) : _root(&root) { Collect(root); }

// Walks the whole subtree, inactive objects included, because Visible checks activity later.
// Graphics added after construction are not picked up.
void HudControlRects::Collect(engine::GameObject& object)
{
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) _graphics.emplace_back(g);
    for (const auto& child : object.GetChildren()) Collect(*child);
}

std::vector<ScreenRect> HudControlRects::Visible() const
{
    std::vector<ScreenRect> rects;
    for (const auto& ref : _graphics) {
        const engine::Graphic* g = ref.Get();
        if (!g || !g->IsActiveAndEnabled() || g->color.a <= 0.0f) continue;
        const engine::UIRect* rect = g->GetGameObject().GetComponent<engine::UIRect>();
        // Callers never get an empty rectangle.
        if (rect && !rect->GetScreenRect().IsEmpty()) rects.push_back(rect->GetScreenRect());
    }
    return rects;
}

bool HudControlRects::AnyOverlaps(const ScreenRect& box) const
{
    for (const ScreenRect& r : Visible())
        if (!ScreenRect::Intersection(r, box).IsEmpty()) return true;
    return false;
}
