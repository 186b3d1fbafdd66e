#pragma once
#include <vector>

#include "input/ControlSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector3.h"

namespace engine {
class Graphic;
class UIRect;
struct ScreenMetrics;
} // namespace engine

// Lays the on-screen controls out as the player's control settings say: the joystick
// and the fire field grow or shrink about their screen corners, their images take the
// chosen opacity, and the left-handed layout mirrors every control across the screen.
// A size that would not fit this screen is reduced: the joystick's base and its knob at
// full travel stay in the third of the screen where the finger is followed, and the
// fire field stays clear of the joystick's field. The template's layout is the
// right-handed one at size 1; each of the parts below is anchored at a screen corner.
class ControlsLayoutScript final : public engine::Component {
public:
    // Scaled as one about their corner: the joystick's base, knob and glow, and the
    // direction buttons that take the joystick's place.
    std::vector<engine::Ref<engine::GameObject>> joystickParts;
    engine::Ref<engine::GameObject> joystickPlace;
    engine::Ref<engine::GameObject> imageJoystickTouch;
    engine::Ref<engine::GameObject> joystickActiveField;
    engine::Ref<engine::GameObject> buttonActiveField;
    // Mirrored only, as the joystick's field is (the swipe pad, for example).
    std::vector<engine::Ref<engine::GameObject>> mirroredParts;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Applies the settings now; Update does again whenever the screen changes.
    void ApplySettings();

private:
    enum class Group { Joystick, FireField, Mirrored };
    struct Pose {
        engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        engine::Vector3 scale;
    };
    struct Part {
        engine::Ref<engine::UIRect> rect;
        Group group;
        Pose original;
    };
    struct Layout {
        float joystickScale = 1.0f;
        float fireFieldScale = 1.0f;
        bool isMirrored = false;
        float opacity = 1.0f;
        bool operator==(const Layout&) const = default;
    };

    void TakeOriginals();
    void AddPart(const engine::Ref<engine::GameObject>& object, Group group);
    void AddGraphics(engine::GameObject& object);
    const Pose* OriginalOf(const engine::Ref<engine::GameObject>& object) const;
    Layout LayoutFor(const ControlSettings& settings) const;
    float CanvasScale(const engine::ScreenMetrics& screen) const;
    float FittingJoystickScale(const engine::ScreenMetrics& screen, float canvasScale, bool isMirrored) const;
    float FittingFireFieldScale(const engine::ScreenMetrics& screen, float canvasScale) const;
    void Place(const Layout& layout);

    std::vector<Part> _parts;
    struct GraphicAlpha {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
    };
    std::vector<GraphicAlpha> _graphics;
    bool _hasOriginals = false;
    bool _isPlaced = false;
    Layout _applied;
};
