#pragma once
#include <filesystem>
#include <string>

#include "input/ControlSettings.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {
class Runtime;
}

// The player's control settings for the life of the runtime (every scene): read from
// their file in the data folder when first asked for, applied to the live on-screen
// controls whenever one changes, written back on Save. The settings panel works here:
//   auto& controls = GetRuntime().GetSystem<ControlSettingsSystem>();
//   controls.SetControlsSize(controls.GetControlsSize() + 0.1f);
//   controls.Save();
class ControlSettingsSystem final : public engine::RuntimeSystem {
public:
    explicit ControlSettingsSystem(engine::Runtime& runtime);

    const ControlSettings& GetSettings() const { return _settings; }
    float GetControlsSize() const { return _settings.controlsSize; }
    float GetControlsOpacity() const { return _settings.controlsOpacity; }
    bool IsLeftHanded() const { return _settings.isLeftHanded; }
    bool IsHoldToFire() const { return _settings.isHoldToFire; }

    // Each brings the value inside its bounds and applies the result at once.
    void SetSettings(const ControlSettings& settings);
    void SetControlsSize(float size);
    void SetControlsOpacity(float opacity);
    void SetLeftHanded(bool isLeftHanded);
    void SetHoldToFire(bool isHoldToFire);

    // Lays the live controls out anew from the settings and the screen.
    void Apply();
    // Writes the settings to their file, replacing it whole; false (logged) on failure.
    bool Save() const;

    // Why the file read at start-up was refused; empty when it was read or missing.
    const std::string& GetReadError() const { return _readError; }

private:
    engine::Runtime& _runtime;
    std::filesystem::path _file;
    ControlSettings _settings;
    std::string _readError;
};
