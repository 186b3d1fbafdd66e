// Pause and unpause, the settings sub-panel and the two sound switches.
#include <sstream>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Log.h"
#include "platform/time/Time.h"
#include "services/AudioManagerScript.h"
#include "services/ButtonManageSoundScript.h"
#include "ui/CanvasUI_Script.h"

using engine::Log;

namespace {
// Default stream formatting keeps the log short: 1.0f becomes "1" and 0.5f becomes "0.5", without
// trailing zeros.
std::string NumberText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// An empty part never matches. find() reports an empty string at position 0 of every name, so
// without the test an empty constant would claim every button.
bool Contains(const std::string& name, const std::string& part)
{
    return !part.empty() && name.find(part) != std::string::npos;
}
} // namespace

void CanvasUI_Script::ReflectPause(engine::FieldVisitor& v)
{
    v.Field("pauseMenuPanel", pauseMenuPanel);
    v.Field("buttonsPanelPause", buttonsPanelPause);
    v.Field("buttonsSettingsPanel", buttonsSettingsPanel);
    v.Field("buttonPauseVariant", buttonPauseVariant);
    v.Field("joystick", joystick);
    v.Field("buttonActiveField", buttonActiveField);
}

// Does nothing while audioManagerScriptRef is empty; Start looks the manager up.
void CanvasUI_Script::PlaySound(const std::string& name, bool isOverloapingAllowed)
{
    if (audioManagerScriptRef) audioManagerScriptRef->PlaySound(name, isOverloapingAllowed);
}

void CanvasUI_Script::StopSound(const std::string& name)
{
    if (audioManagerScriptRef) audioManagerScriptRef->StopSound(name);
}

// The loop goes over pointers to the references, so none is copied. Each is tested on its own, so
// a scene without a joystick still switches the other controls.
void CanvasUI_Script::SetGameControlUIElements(bool givenState)
{
    for (const ObjectRef* control : {&buttonPauseVariant, &joystick, &buttonWeaponChange, &buttonActiveField})
        if (*control) (*control)->SetActive(givenState);
}

// The one place that checks whether pausing is allowed. Button presses, focus loss and the delayed
// variant can all call it freely, and a refused request changes nothing.
void CanvasUI_Script::ActivatePauseLevel(bool isSoundPlayed)
{
    if (!isAllowedToChangePauseStatusByPlayer || IsPauseBlockedByPanels()) return;
    // Unpausing hides the settings panel but leaves this flag alone. Without the reset, the first
    // ManageSettings call of the next pause could take the closing branch.
    isSettingsPannelOpened = false;
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
    SetGameControlUIElements(false);
    if (pauseMenuPanel) {
        pauseMenuPanel->SetActive(true);
        PlayAnimation(pauseMenuPanel.Get(), "Pause_In_Animation");
    }
    if (buttonsPanelPause) {
        buttonsPanelPause->SetActive(true);
        PlayAnimation(buttonsPanelPause.Get(), "Buttons Panel In Animation");
    }
    // Callers that pass false, such as OnApplicationFocus, also leave the tank engine sound
    // untouched, not just the pause sound.
    if (isSoundPlayed) {
        PlaySound("FX UI - Pause - Activated");
        StopSound("FX UI - Game - Tank Engine");
    }
    // Start hides the intro and the cover with scaled-time waits, which stand still at time scale
    // 0. They are switched off directly here so that they do not stay over the pause menu.
    if (sceneIntro && sceneIntro->GetActiveSelf()) sceneIntro->SetActive(false);
    StartCoroutine(ifAllowedThenDisplayBannerAd(0.5f));
    if (uiCovePanel) uiCovePanel->SetActive(false);
}

// Only begins the unpause: the controls return and the out animations start, while the time scale
// and isGamePaused keep their paused values until FinishUnpauseAfterDelay has waited.
void CanvasUI_Script::DectivatePauseLevel(bool isSoundPlayed)
{
    if (!isAllowedToChangePauseStatusByPlayer) return;
    CloseBannerAd();
    SetGameControlUIElements(true);
    PlayAnimation(pauseMenuPanel.Get(), "Pause_Out_Animation");
    PlayAnimation(buttonsPanelPause.Get(), "Buttons Panel Out Animation");
    if (buttonsSettingsPanel && buttonsSettingsPanel->GetActiveSelf())
        PlayAnimation(buttonsSettingsPanel.Get(), "Settings Panel Out Animation");
    StartCoroutine(FinishUnpauseAfterDelay(isSoundPlayed));
}

engine::Routine CanvasUI_Script::FinishUnpauseAfterDelay(bool isSoundPlayed)
{
    // Must be a real-time wait. The time scale is still 0 here, so a scaled wait would never end
    // and the game would stay paused. The half second lets the out animations show before the
    // panels are hidden.
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (pauseMenuPanel) pauseMenuPanel->SetActive(false);
    if (buttonsSettingsPanel) buttonsSettingsPanel->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    isGamePaused = false;
    if (isSoundPlayed) {
        PlaySound("FX UI - Pause - Deactivated");
        PlaySound("FX UI - Game - Tank Engine");
    }
}

// The pause conditions are tested after the wait, so the state at that moment decides, not the
// state when the routine was started.
engine::Routine CanvasUI_Script::ActivatePauseLevelWithDelay(float givenDelay, bool isSoundPlayed)
{
    co_await engine::WaitForSecondsRealtime{givenDelay};
    ActivatePauseLevel(isSoundPlayed);
}

void CanvasUI_Script::ManageSettings()
{
    if (isSettingsPannelOpened) {
        isSettingsPannelOpened = false;
        PlayAnimation(buttonsSettingsPanel.Get(), "Settings Panel Out Animation");
        // The panel is hidden half a second later so that its out animation can be seen, in real
        // time because the sub-panel is used while the game is paused.
        StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(buttonsSettingsPanel, 0.5f));
        return;
    }
    isSettingsPannelOpened = true;
    if (buttonsSettingsPanel) buttonsSettingsPanel->SetActive(true);
    PlayAnimation(buttonsSettingsPanel.Get(), "Settings Panel In Animation");
}

// The button's name selects the switch, with sound effects tested before music. Volumes only
// toggle between 0 and 1, so an earlier level is not remembered: 0.4 is muted to 0 and comes back
// as 1.
void CanvasUI_Script::ManageSound(engine::GameObject& button)
{
    GameManagerScript* gm = gameManagerScriptRef.Get();
    if (!gm) return;
    const std::string& name = button.name;
    if (Contains(name, LocalizationScript::BUTTON_MANAGE_SOUND)) {
        if (gm->soundEffectsVolume > 0.0f) {
            Log::Message("Muting all sound effects");
            gm->soundEffectsVolume = 0.0f;
        } else {
            Log::Message("Unmuting all sound effects to soundEffectsVolume = " + NumberText(gm->soundEffectsVolume));
            gm->soundEffectsVolume = 1.0f;
            PlaySound("FX UI - Game - Unmute");
        }
    } else if (Contains(name, LocalizationScript::BUTTON_MANAGE_MUSIC)) {
        if (gm->musicVolume > 0.0f) {
            Log::Message("Muting muzyke w tle (Theme)");
            gm->musicVolume = 0.0f;
        } else {
            Log::Message("Unmuting muzyke w tle (Theme)");
            gm->musicVolume = 1.0f;
            PlaySound("FX UI - Game - Unmute");
        }
    }
    // Also reached when the name matches neither switch; the unchanged volumes are then applied
    // and saved again.
    gm->UpdateAllSoundsVolumes();
    gm->SaveGameDataToFile();
    // The icon is refreshed last, after the volume has changed. A button without the icon
    // component is accepted.
    if (auto* icon = button.GetComponent<ButtonManageSoundScript>()) icon->UpdateButtonsIcon();
}
