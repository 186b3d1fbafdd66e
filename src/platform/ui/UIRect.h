#pragma once
#include "platform/input/ScreenMetrics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vector3.h"

namespace engine {

// The layout of a canvas element relative to its parent element (or the canvas): the
// anchors pick a point or a stretch of the parent's rectangle, in fractions of it; the
// pivot (a fraction of this rectangle) sits at the anchors' reference point plus
// anchoredPosition; sizeDelta is the size beyond the anchors' stretch. Offsets and
// sizes are in the parent's units (canvas units under the canvas), and the object's own
// scale scales the rectangle about the pivot.
//
// Layout keeps the object's Transform at the pivot in screen pixels, so world positions
// of canvas objects are screen positions. Moving the Transform moves the element: the
// change is taken into anchoredPosition at the next layout. Rotation is not applied.
class UIRect final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // Anchors refer to the part of the parent inside the screen's safe area.
    bool anchorToSafeArea = false;

    void Reflect(FieldVisitor& v) override;

    // Screen pixels, origin at the bottom left, as of the last layout.
    const ScreenRect& GetScreenRect() const { return _screenRect; }

    // Called top down by the canvas with the parent's rectangle.
    void Layout(const ScreenRect& parentRect, const ScreenMetrics& screen);

private:
    ScreenRect _screenRect;
    Vector3 _writtenLocalPosition;
    bool _laidOut = false;
};

} // namespace engine
