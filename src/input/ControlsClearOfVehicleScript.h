#pragma once
#include <vector>

#include "input/HudControlRects.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

// Keeps the on-screen controls from hiding the vehicle: near the level's lower corners
// the camera stops and the vehicle drives under the joystick or the fire field. While the
// vehicle's sprite overlaps what a control shows on the screen, the control fades to
// translucent, and back when the vehicle leaves; the fade multiplies the opacity the
// player chose. The finish is kept in sight the same way: near the level's edge it may
// lie under a control wherever the camera stands.
class ControlsClearOfVehicleScript final : public engine::Component {
public:
    static constexpr const char* VEHICLE_SPRITE_NAME = "Player_Sprites";
    static constexpr const char* FINISH_NAME = "Finish Position(Clone)";

    // Each faded as a whole when the vehicle is under any of its visible images.
    std::vector<engine::Ref<engine::GameObject>> controls;
    // Of the chosen opacity, while the vehicle is under the control.
    float translucentAlpha = 0.3f;
    // Real time, so that a paused game shows the controls as they are.
    float fadeSeconds = 0.15f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Whether the control (one of `controls`) is faded for the vehicle or the finish now.
    bool IsTranslucent(const engine::GameObject& control) const;

private:
    struct Control {
        HudControlRects rects;
        bool isTranslucent = false;
    };

    void Fade(Control& control, bool isTranslucent) const;

    std::vector<Control> _controls;
    // What must stay in sight: the vehicle's sprite, and the finish's sprites.
    std::vector<std::vector<engine::Ref<engine::SpriteRenderer>>> _keptInSight;
};
