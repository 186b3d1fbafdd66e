#pragma once
#include <vector>

#include "input/HudControlRects.h"
#include "platform/input/ScreenRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// The part of the screen where the vehicle can be seen: the safe area less what the HUD's
// controls and readouts show, as laid out for this screen now. The camera keeps the
// vehicle in it.
class FreePlayAreaScript final : public engine::Component {
public:
    // Each contributes the images it shows.
    std::vector<engine::Ref<engine::GameObject>> controls;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // What the controls show, each grown to the safe area's edge where the gap between
    // them is narrower than two boxes of the given size: a vehicle squeezed between the
    // joystick and the screen's edge is as good as hidden.
    std::vector<engine::ScreenRect> CoveredRects(engine::Vector2 boxSize) const;
    engine::ScreenRect SafeArea() const;
    // Inside the safe area and under no control, for a box of the given size.
    bool IsFree(engine::Vector2 screenPoint, engine::Vector2 boxSize) const;
    // Screen shifts allowed on each axis, from min to max.
    struct ShiftRange {
        engine::Vector2 min{-1e30f, -1e30f};
        engine::Vector2 max{1e30f, 1e30f};
    };
    // The shortest screen shift along one axis, within the range, that brings the box
    // inside the safe area and clear of every control; (0, 0) when it is clear already.
    // Where the range leaves no way out (a corner of the level), the box only comes onto
    // the safe area.
    engine::Vector2 ShiftToClear(engine::ScreenRect box, const ShiftRange& range) const;

private:
    std::vector<HudControlRects> _controls;
};
