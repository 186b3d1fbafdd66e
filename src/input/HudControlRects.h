#pragma once
#include <vector>

#include "platform/input/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Graphic;
}

// What one on-screen control shows: the screen rectangles of the images under its root
// that are drawn now. Only what shows counts: touch areas are invisible and far larger
// than their images.
class HudControlRects {
public:
    explicit HudControlRects(engine::GameObject& root);

    engine::GameObject* Root() const { return _root.Get(); }
    // As of the canvas's last layout; a translucent image still counts.
    std::vector<engine::ScreenRect> Visible() const;
    bool AnyOverlaps(const engine::ScreenRect& box) const;
    const std::vector<engine::Ref<engine::Graphic>>& Graphics() const { return _graphics; }

private:
    void Collect(engine::GameObject& object);

    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
};
