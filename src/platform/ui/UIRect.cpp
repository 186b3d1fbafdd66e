/*
 * Computes an element's screen rectangle from its parent's and keeps the object's Transform at the
 * pivot. Each Layout first takes in any move of the Transform since the last one, then works out
 * the rectangle, and last writes the Transform and remembers the local position it ended with.
 * Parents have to be laid out before their children, as a child reads its parent's rectangle and
 * scale.
 */
#include "platform/ui/UIRect.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIRect);

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
} // namespace

void UIRect::Reflect(FieldVisitor& v)
{
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("anchorToSafeArea", anchorToSafeArea);
}

void UIRect::Layout(const ScreenRect& parentRect, const ScreenMetrics& screen)
{
    Transform& t = GetTransform();
    Vector3 local = t.GetLocalPosition();
    // Skipped on the first layout, when there is no written position to compare with.
    if (_laidOut && (local.x != _writtenLocalPosition.x || local.y != _writtenLocalPosition.y))
        anchoredPosition += Vector2{local.x - _writtenLocalPosition.x, local.y - _writtenLocalPosition.y};

    ScreenRect area = anchorToSafeArea ? ScreenRect::Intersection(parentRect, screen.SafeArea()) : parentRect;
    Vector3 parentScale = t.GetParent() ? t.GetParent()->GetLossyScale() : Vector3::One();
    Vector2 unit{parentScale.x, parentScale.y};
    Vector2 anchorLow = area.Min() + Scale(anchorMin, area.Size());
    Vector2 anchorSpan = Scale(anchorMax - anchorMin, area.Size());
    // With the default anchors, pivot and sizeDelta, in an 800 by 600 parent at the origin with
    // scale 2, the pivot lands at (400, 300) and the rectangle is (300, 200, 200, 200).
    Vector2 pivotPoint = anchorLow + Scale(anchorSpan, pivot) + Scale(anchoredPosition, unit);
    Vector3 ownScale = t.GetLocalScale();
    Vector2 size = Scale(anchorSpan + Scale(sizeDelta, unit), {ownScale.x, ownScale.y});
    _screenRect = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};

    Vector3 world = t.GetPosition();
    if (world.x != pivotPoint.x || world.y != pivotPoint.y) t.SetPosition({pivotPoint.x, pivotPoint.y, world.z});
    // Read back after the write, so that the next layout does not take this method's own change
    // for a move.
    _writtenLocalPosition = t.GetLocalPosition();
    _laidOut = true;
}

} // namespace engine
