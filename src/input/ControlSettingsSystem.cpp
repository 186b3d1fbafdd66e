/*
 * Holds the current control settings, loaded once at construction, and pushes changes to the
 * layouts in the scene. The single-value setters copy the current settings, change one member and
 * go through SetSettings, which bounds the result, stores it and calls Apply. Changes stay in
 * memory until Save is called.
 */
#include "input/ControlSettingsSystem.h"

#include "input/ControlSettingsFile.h"
#include "input/ControlsLayoutScript.h"
#include "platform/app/Application.h"
#include "platform/scene/Runtime.h"

ControlSettingsSystem::ControlSettingsSystem(engine::Runtime& runtime)
    : _runtime(runtime), _file(engine::Application::PersistentDataPath() / ControlSettingsFile::FILE_NAME)
{
    ControlSettingsFile::Result read = ControlSettingsFile::Read(_file);
    // After a refused file these are the defaults, so the settings are usable whether or not there
    // is an error.
    _settings = read.settings;
    _readError = read.error;
}

void ControlSettingsSystem::SetSettings(const ControlSettings& settings)
{
    // Bounding before storing means readers see only valid values: a size of 1.5 is stored as 1.4.
    _settings = settings.Bounded();
    Apply();
}

void ControlSettingsSystem::SetControlsSize(float size)
{
    ControlSettings changed = _settings;
    changed.controlsSize = size;
    SetSettings(changed);
}

void ControlSettingsSystem::SetControlsOpacity(float opacity)
{
    ControlSettings changed = _settings;
    changed.controlsOpacity = opacity;
    SetSettings(changed);
}

void ControlSettingsSystem::SetLeftHanded(bool isLeftHanded)
{
    ControlSettings changed = _settings;
    changed.isLeftHanded = isLeftHanded;
    SetSettings(changed);
}

void ControlSettingsSystem::SetHoldToFire(bool isHoldToFire)
{
    ControlSettings changed = _settings;
    changed.isHoldToFire = isHoldToFire;
    SetSettings(changed);
}

void ControlSettingsSystem::Apply()
{
    // Passing true includes inactive layouts, so a HUD that is switched off already has the new
    // settings when it appears.
    for (ControlsLayoutScript* layout : _runtime.FindObjectsOfType<ControlsLayoutScript>(true)) layout->ApplySettings();
}

bool ControlSettingsSystem::Save() const { return ControlSettingsFile::Write(_file, _settings); }
