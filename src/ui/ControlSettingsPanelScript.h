#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
}

// The control settings in the settings sub-panel: size and opacity of the joystick and
// the fire field in steps, the left-handed layout and holding to fire. Every press applies the change at
// once and writes the settings file.
class ControlSettingsPanelScript : public engine::Component {
public:
    static constexpr float STEP = 0.1f;

    engine::Ref<engine::TextLabel> sizeValueLabel;
    engine::Ref<engine::TextLabel> opacityValueLabel;
    engine::Ref<engine::TextLabel> leftHandedValueLabel;
    engine::Ref<engine::TextLabel> holdToFireValueLabel;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;

    // Buttons reach these as IncreaseControlsSize, DecreaseControlsSize,
    // IncreaseControlsOpacity, DecreaseControlsOpacity, ToggleLeftHanded and ToggleHoldToFire.
    void ChangeControlsSize(float delta);
    void ChangeControlsOpacity(float delta);
    void ToggleLeftHanded();
    void ToggleHoldToFire();
    void ShowSettings();

private:
    void Changed();
};
