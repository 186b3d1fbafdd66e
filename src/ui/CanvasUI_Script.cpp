/*
 * Drives the canvas controller through its life in a scene. Awake sets up what needs no other
 * object, and Start then finds the managers and opens either the start menu or a level's intro.
 * Update passes each frame to navigation, to a requested episode page and to the running points
 * count. Focus changes pause the game, and lift that pause again only when an ad card caused it.
 */
#include "ui/CanvasUI_Script.h"

#include <utility>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(CanvasUI_Script);

using engine::Log;

void CanvasUI_Script::Reflect(engine::FieldVisitor& v)
{
    ReflectMenus(v);
    ReflectPause(v);
    ReflectResults(v);
    ReflectBonuses(v);
    ReflectSharing(v);
    v.Operation("ExecutePressedButtonsAction", [this] { ExecutePressedButtonsAction(); });
    v.Operation("ExecuteBackAction", [this] { ExecuteBackAction(); });
    v.Operation("LoadSceneWithNoAdsBefore", [this] { LoadSceneWithNoAdsBefore(); });
}

void CanvasUI_Script::Awake()
{
    isAllowedToChangePauseStatusByPlayer = false;
    StartCoroutine(LogPauseAllowanceAfterDelay());
    StartCoroutine(DisableHitEffectWithGivenDelay(0.0f));
    gameScreenShotImagefilePath = (engine::Application::TemporaryCachePath() / "Screen Shot img.png").string();
    gameShareImagefilePath = (engine::Application::TemporaryCachePath() / "shared img.png").string();
}

// Keeps the pause permission off for the first two seconds of the scene, then grants it. Awake
// clears the flag before starting this routine, so the first message reports "False".
engine::Routine CanvasUI_Script::LogPauseAllowanceAfterDelay()
{
    Log::Message(std::string("isAllowedToChangePauseStatus = ") + (isAllowedToChangePauseStatusByPlayer ? "True" : "False"));
    co_await engine::WaitForSeconds{2.0f};
    isAllowedToChangePauseStatusByPlayer = true;
    Log::Message("isAllowedToChangePauseStatus = True");
}

void CanvasUI_Script::Start()
{
    // The lookups come first because later steps read their results: the level text needs the game
    // manager, and the bonus buttons need the build settings.
    engine::Runtime& runtime = GetRuntime();
    _applicationBuildSettingsScriptRef = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();

    ResetLevelUIPanel();
    if (levelUIPanelRef) levelUIPanelRef->SetActive(true);
    DeactivateAllMenus();
    SetCurrentLevelText();
    StartCoroutine(CheckIfGameUpdateAvailable());

    // Scene "0" shows the start menu and hides the HUD. The early return skips the intro,
    // tutorials and bonus buttons, and leaves the player reference unset here.
    if (GameManagerScript::staticSelectedCurrentScene == "0") {
        ActivateStartMenuPanel();
        if (levelUIPanelRef) levelUIPanelRef->SetActive(false);
        return;
    }
    PreventUserClicksTemporarly(2.0f);
    FadeOutTheUICover();
    if (sceneIntro) sceneIntro->SetActive(true);
    if (levelNumberLabel) levelNumberLabel->GetGameObject().SetActive(true);
    if (levelTextLabel) levelTextLabel->GetGameObject().SetActive(true);
    StartCoroutine(PlaySaundAfterGivenDelay(nullptr, "FX UI - Game - Intro", 0.1f));
    // The intro stays for five seconds, while the cover goes after two, the same time that is
    // passed to the click blocker above.
    StartCoroutine(DeactivateObjectByWaitForSeconds(sceneIntro, 5.0f));
    StartCoroutine(DeactivateObjectByWaitForSeconds(uiCovePanel, 2.0f));
    ManageTutorials("none");
    // Without a build settings object, the buttons are set up as if rewarded ads were off.
    InitializeAllBonusButtons(_applicationBuildSettingsScriptRef && _applicationBuildSettingsScriptRef->isRewardedAdsInUse);
    _playerControllerScriptRef = runtime.FindObjectOfType<PlayerControllerScript>();
}

void CanvasUI_Script::Update()
{
    UpdateNavigation();
    OpenRequestedEpisodePageWhenFree();
    if (incrementPointsMode) DisplayPointsIncrementing();
}

// If an ad card takes the focus during play, the game pauses and resumes on return. A pause the
// player had already made, or one caused by another loss of focus, stays until it is lifted
// elsewhere.
void CanvasUI_Script::OnApplicationFocus(bool focused)
{
    Log::Message(std::string("iApplicationFocused = ") + (focused ? "True" : "False"));
    if (!focused) {
        // Already paused, the pause is not run again: it would bring the banner back over an ad.
        const bool wasPaused = isGamePaused;
        // The pause request may leave the game running, so isGamePaused is read again afterwards
        // and not assumed to be true.
        if (!wasPaused) ActivatePauseLevel(false);
        // Our own ad card took the screen: coming back from it returns to where the player was.
        _isPausedForAdCard = !wasPaused && isGamePaused && engine::Application::IsFocusTakenByOverlay();
    } else if (std::exchange(_isPausedForAdCard, false) && isGamePaused && !isSceneLoadingProcessOngoing) {
        // The exchange has already cleared the mark, so one ad card lifts at most one pause.
        // Nothing is lifted while a scene is loading.
        DectivatePauseLevel(false);
    }
}
