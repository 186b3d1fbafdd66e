/*
 * Lets the player adjust the size and opacity of the controls and switch left-handed and
 * hold-to-fire modes. The panel keeps no copy of these values: each button operation reads the
 * current one from ControlSettingsSystem and writes back the new one. Every change then ends in
 * the same step, which plays a click, saves the settings and redraws the labels from the system.
 */
#include "ui/ControlSettingsPanelScript.h"

#include <cmath>

#include "input/ControlSettingsSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(ControlSettingsPanelScript);

namespace {
// Rounds to the nearest whole percent: 0.846 becomes "85%", where a plain cast would give "84%".
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%"; }
} // namespace

void ControlSettingsPanelScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("sizeValueLabel", sizeValueLabel);
    v.Field("opacityValueLabel", opacityValueLabel);
    v.Field("leftHandedValueLabel", leftHandedValueLabel);
    v.Field("holdToFireValueLabel", holdToFireValueLabel);
    v.Operation("IncreaseControlsSize", [this] { ChangeControlsSize(STEP); });
    v.Operation("DecreaseControlsSize", [this] { ChangeControlsSize(-STEP); });
    v.Operation("IncreaseControlsOpacity", [this] { ChangeControlsOpacity(STEP); });
    v.Operation("DecreaseControlsOpacity", [this] { ChangeControlsOpacity(-STEP); });
    v.Operation("ToggleLeftHanded", [this] { ToggleLeftHanded(); });
    v.Operation("ToggleHoldToFire", [this] { ToggleHoldToFire(); });
}

// Refreshes on every enable, since the settings may have changed while the panel was off.
void ControlSettingsPanelScript::OnEnable() { ShowSettings(); }

// The sum goes to the setter with no range check here. The label is filled from the getter
// afterwards, so it shows the value the system holds, not the one requested.
void ControlSettingsPanelScript::ChangeControlsSize(float delta)
{
    auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
    controls.SetControlsSize(controls.GetControlsSize() + delta);
    Changed();
}

void ControlSettingsPanelScript::ChangeControlsOpacity(float delta)
{
    auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
    controls.SetControlsOpacity(controls.GetControlsOpacity() + delta);
    Changed();
}

void ControlSettingsPanelScript::ToggleLeftHanded()
{
    auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
    controls.SetLeftHanded(!controls.IsLeftHanded());
    Changed();
}

void ControlSettingsPanelScript::ToggleHoldToFire()
{
    auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
    controls.SetHoldToFire(!controls.IsHoldToFire());
    Changed();
}

// Must run after the setter, because both the save and the labels take their values from the
// system. A missing audio manager only costs the click sound.
void ControlSettingsPanelScript::Changed()
{
    if (AudioManagerScript* audio = AudioManagerScript::currentInstance.Get()) audio->PlaySound("FX UI - Button - Default");
    GetRuntime().GetSystem<ControlSettingsSystem>().Save();
    ShowSettings();
}

// Each label is optional, and one that is not set is passed over.
void ControlSettingsPanelScript::ShowSettings()
{
    const auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
    if (sizeValueLabel) sizeValueLabel->text = Percent(controls.GetControlsSize());
    if (opacityValueLabel) opacityValueLabel->text = Percent(controls.GetControlsOpacity());
    if (leftHandedValueLabel) leftHandedValueLabel->text = controls.IsLeftHanded() ? "ON" : "OFF";
    if (holdToFireValueLabel) holdToFireValueLabel->text = controls.IsHoldToFire() ? "ON" : "OFF";
}
