#pragma once
#include <vector>

#include "platform/input/ScreenMetrics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

// The root of a screen-space user interface. Its rectangle is the whole screen; it is
// measured in canvas units, made from the reference resolution by a scale factor that
// follows the screen's width (match 0), its height (match 1) or a blend in between.
// The canvas object sits at the screen's centre with that scale, so the children's
// Transforms are in canvas units and their world positions in screen pixels (a canvas
// is meant to be a root object). Canvases draw in sortingOrder, lowest first; within one,
// parents before children and siblings in order, so the last drawn is the topmost.
// Graphics on the canvas object itself are not drawn; a Canvas below another one
// starts a canvas of its own.
class Canvas final : public Component {
public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    static float ScaleFactorFor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight);
    // Screen pixels per canvas unit, as of the last layout.
    float GetScaleFactor() const { return _scaleFactor; }

    // Lays out the tree below this canvas and appends its graphics in drawing order.
    void Layout(const ScreenMetrics& screen, std::vector<Ref<Graphic>>& drawOrder);

private:
    void LayoutChildren(GameObject& parent, const ScreenRect& parentRect, const ScreenMetrics& screen,
                        std::vector<Ref<Graphic>>& drawOrder);

    float _scaleFactor = 1.0f;
};

} // namespace engine
