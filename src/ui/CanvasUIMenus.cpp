// Start menu, level-selection pages, info and quit panels, the cover, the click blocker
// and the guides.
#include "core/GameManagerScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasUI_Script.h"

using engine::Log;

namespace {
void SetActive(const CanvasUI_Script::ObjectRef& object, bool active)
{
    if (object) object->SetActive(active);
}

// Tests the object's own flag, not its parents', so a panel left on under a hidden parent still
// counts as active here.
bool IsActive(const CanvasUI_Script::ObjectRef& object) { return object && object->GetActiveSelf(); }

// Scene names are strings, and "0" is the one treated as the menu scene.
bool IsMenuScene() { return GameManagerScript::staticSelectedCurrentScene == "0"; }
} // namespace

void CanvasUI_Script::ReflectMenus(engine::FieldVisitor& v)
{
    v.Field("startMenuPanel", startMenuPanel);
    v.Field("levelsMenusContainer", levelsMenusContainer);
    v.Field("levelsMenusPanel", levelsMenusPanel);
    v.Field("arrayOfLevelsMenu", arrayOfLevelsMenu);
    v.Field("infoMenuPanel", infoMenuPanel);
    v.Field("versionNumberTextLabel", versionNumberTextLabel);
    v.Field("quitMenuPanel", quitMenuPanel);
    v.Field("inactivePanel", inactivePanel);
    v.Field("uiCovePanel", uiCovePanel);
    v.Field("uiGuidePanel", uiGuidePanel);
    v.Field("sceneIntro", sceneIntro);
    v.Field("levelTextLabel", levelTextLabel);
}

void CanvasUI_Script::PreventUserClicksTemporarly(float inactiveTime)
{
    SetActive(inactivePanel, true);
    // The delay is counted in real time, so the blocker also goes away while the game is paused.
    StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(inactivePanel, inactiveTime));
}

void CanvasUI_Script::DeactivateAllLevelMenus()
{
    for (const ObjectRef& page : arrayOfLevelsMenu) SetActive(page, false);
    SetActive(levelsMenusContainer, false);
}

void CanvasUI_Script::DeactivateAllMenus()
{
    DeactivateAllLevelMenus();
    // The list holds pointers, so the references are not copied. A new panel has to be added here
    // to be closed along with the rest.
    for (const ObjectRef* panel :
         {&pauseMenuPanel, &failedMenuPanel, &succededMenuPanel, &quitMenuPanel, &infoMenuPanel,
          &infoUpdateGameMenuPanel, &uiCovePanel, &rateGameGPSPanel, &rewardInfoMenuPanel, &networkInfoMenuPanel,
          &removeAdsMenuPanel, &continueGameMenuPanel, &uiGuidePanel, &buttonsSettingsPanel, &inactivePanel})
        SetActive(*panel, false);
    // In the menu scene the start menu keeps its current state; in the other scenes it is hidden
    // too.
    if (!IsMenuScene()) SetActive(startMenuPanel, false);
}

void CanvasUI_Script::ResetLevelUIPanel()
{
    // Switching off and straight on again makes the panel go through activation afresh, even if it
    // was already showing.
    SetActive(levelUIPanelRef, false);
    SetActive(levelUIPanelRef, true);
}

void CanvasUI_Script::ActivateStartMenuPanel()
{
    isSettingsPannelOpened = false;
    SetActive(startMenuPanel, true);
    StartCoroutine(PlaySaundAfterGivenDelay(nullptr, "FX UI - Game - Vantolo Games Studio Intro", 1.0f));
}

// One active panel of the four is enough to block pausing. For the level pages it is the container
// that counts, not a single page.
bool CanvasUI_Script::IsPauseBlockedByPanels() const
{
    return IsActive(succededMenuPanel) || IsActive(levelsMenusContainer) || IsActive(startMenuPanel) ||
           IsActive(failedMenuPanel);
}

// ---------------------------------------------------------------- level pages

void CanvasUI_Script::OpenLevelsMenu()
{
    isAllowedToChangePauseStatusByPlayer = false;
    SetActive(levelsMenusContainer, true);
    SetActive(levelsMenusPanel, true);
    if (arrayOfLevelsMenu.empty()) return;
    // Episodes count from 1 and pages from 0, so episode 3 opens index 2. Without a game manager
    // the first episode is taken.
    int episode = gameManagerScriptRef ? gameManagerScriptRef->currentEpisodeNr : 1;
    if (episode >= 1 && episode <= static_cast<int>(arrayOfLevelsMenu.size())) {
        SetActive(arrayOfLevelsMenu[static_cast<size_t>(episode - 1)], true);
        return;
    }
    // An episode outside the list still opens the first page, so the player does not face an empty
    // menu, and the error is logged.
    SetActive(arrayOfLevelsMenu.front(), true);
    Log::Error("Wnioskowano otwarcie Episode " + std::to_string(episode) + " nie istniejący w arrayOfLevelsMenu");
}

// Gives the lowest index whose page is active, or -1 when none is, which makes
// ChangeLevelsMenuPage do nothing.
int CanvasUI_Script::ActiveLevelsMenuIndex() const
{
    for (size_t i = 0; i < arrayOfLevelsMenu.size(); ++i)
        if (IsActive(arrayOfLevelsMenu[i])) return static_cast<int>(i);
    return -1;
}

void CanvasUI_Script::ChangeLevelsMenuPage(int step, const char* outAnimation, const char* inAnimation)
{
    int current = ActiveLevelsMenuIndex();
    if (current < 0) return;
    int count = static_cast<int>(arrayOfLevelsMenu.size());
    const ObjectRef& leaving = arrayOfLevelsMenu[static_cast<size_t>(current)];
    // The old page stays active for half a second of real time so that its leaving animation can
    // be seen while the new page comes in.
    StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(leaving, 0.5f));
    PlayAnimation(leaving.Get(), outAnimation);
    // Adding count before the remainder keeps the index from going negative and wraps both ways.
    // With 5 pages, back from 0 gives (0 - 1 + 5) % 5 = 4, and on from 4 gives (4 + 1 + 5) % 5 =
    // 0.
    const ObjectRef& coming = arrayOfLevelsMenu[static_cast<size_t>((current + step + count) % count)];
    SetActive(coming, true);
    PlayAnimation(coming.Get(), inAnimation);
}

void CanvasUI_Script::LoadNextLevelMenu()
{
    ChangeLevelsMenuPage(1, "LevelsMenuNextOut_Animation", "LevelsMenuNextIn_Animation");
}

void CanvasUI_Script::LoadPreviouLevelMenu()
{
    ChangeLevelsMenuPage(-1, "LevelsMenuPreviousOut_Animation", "LevelsMenuPreviousIn_Animation");
}

void CanvasUI_Script::BackFromLevelsMenu()
{
    isAllowedToChangePauseStatusByPlayer = true;
    for (const ObjectRef& page : arrayOfLevelsMenu)
        if (IsActive(page)) PlayAnimation(page.Get(), "LevelsMenuClose_Animation");
    PlayAnimation(levelsMenusPanel.Get(), "LevelsMenuPanelClose_Animation");
    // Pages, panel and container stay on for one more second so that the closing animations can
    // play. Real time is used because this menu can be left while game time is stopped.
    for (const ObjectRef& page : arrayOfLevelsMenu) StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(page, 1.0f));
    StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(levelsMenusPanel, 1.0f));
    StartCoroutine(DeactivateObjectAfterGivenDelayInRealtime(levelsMenusContainer, 1.0f));
}

// ---------------------------------------------------------------- info and quit

void CanvasUI_Script::OpenInfoMenuPanel()
{
    SetActive(infoMenuPanel, true);
    // Pausing stays locked until CloseInfoMenuPanel unlocks it; the quit panel below keeps the
    // same pairing.
    isAllowedToChangePauseStatusByPlayer = false;
    if (versionNumberTextLabel) versionNumberTextLabel->text = "Version: " + std::string(engine::Application::Version());
}

void CanvasUI_Script::CloseInfoMenuPanel()
{
    SetActive(infoMenuPanel, false);
    isAllowedToChangePauseStatusByPlayer = true;
}

void CanvasUI_Script::OpenQuitMenuPanel()
{
    SetActive(quitMenuPanel, true);
    isAllowedToChangePauseStatusByPlayer = false;
}

void CanvasUI_Script::CloseQuitMenuPanel()
{
    SetActive(quitMenuPanel, false);
    isAllowedToChangePauseStatusByPlayer = true;
}

void CanvasUI_Script::QuitGame()
{
    Log::Message("Quiting game...");
    engine::Application::Quit();
}

// ---------------------------------------------------------------- cover

namespace {
// Activates the cover, then plays the given state from its start. A cover without an animator is
// simply shown.
void PlayCover(const CanvasUI_Script::ObjectRef& cover, engine::AnimatorUpdateMode mode, const char* state)
{
    if (!cover) return;
    cover->SetActive(true);
    if (auto* animator = cover->GetComponent<engine::Animator>()) {
        animator->updateMode = mode;
        animator->Play(state, -1, 0.0f);
    }
}
} // namespace

void CanvasUI_Script::FadeInTheUICover()
{
    // A cover already coming in goes on: started over, it would show the screen under it again.
    if (uiCovePanel && uiCovePanel->GetActiveSelf())
        if (auto* animator = uiCovePanel->GetComponent<engine::Animator>();
            animator && animator->IsInState("UI_Cover_FadeIn_Animation"))
            return;
    // Unscaled time lets the cover come in even when the time scale is 0, as it is while the game
    // is paused.
    PlayCover(uiCovePanel, engine::AnimatorUpdateMode::UnscaledTime, "UI_Cover_FadeIn_Animation");
}

// Unlike the fade-in, this follows game time, so it moves only while the time scale is above 0.
// The cover object is left active afterwards.
void CanvasUI_Script::FadeOutTheUICover()
{
    PlayCover(uiCovePanel, engine::AnimatorUpdateMode::Normal, "UI_Cover_FadeOut_Animation");
}

// Only activates the cover; no animation state is requested.
void CanvasUI_Script::InstantFadeInTheUICover() { SetActive(uiCovePanel, true); }

// ---------------------------------------------------------------- guides

void CanvasUI_Script::ManageTutorials(const std::string& givenTutorialName)
{
    // A guide still showing is hidden first, whichever name was given.
    SetActive(uiGuidePanel, false);
    if (!uiGuidePanel) return;
    // A real name plays that guide at once and hides it after 4 seconds. The name "none" instead
    // selects the timed guides of the current scene below.
    if (givenTutorialName != "none") {
        uiGuidePanel->SetActive(true);
        PlayAnimation(uiGuidePanel.Get(), givenTutorialName);
        StartCoroutine(DeactivateObjectByWaitForSeconds(uiGuidePanel, 4.0f));
        return;
    }
    struct Step {
        float showAt, hideAt;
        const char* animation;
    };
    // Stays empty for scenes other than "1" and "2", so the loop below then starts nothing.
    std::vector<Step> steps;
    const std::string& scene = GameManagerScript::staticSelectedCurrentScene;
    if (scene == "1")
        steps = {{4.0f, 10.0f, "Guide Joystick Walk Animation"}, {14.0f, 20.0f, "Guide Button Fire Animation"}};
    else if (scene == "2")
        steps = {{4.0f, 10.0f, "Guide Button Select Weapon Animation"}};
    // All the coroutines start now, so the times count from this call and not from the previous
    // step. In scene "1" the first guide shows from 4 to 10 seconds and the second from 14 to 20;
    // the ranges must not overlap, because both use the same panel.
    for (const Step& s : steps) {
        StartCoroutine(ActivateObjectByWaitForSeconds(uiGuidePanel, s.showAt));
        StartCoroutine(PlayAnimationAfterDelayByWaitForSeconds(uiGuidePanel, s.animation, s.showAt));
        StartCoroutine(DeactivateObjectByWaitForSeconds(uiGuidePanel, s.hideAt));
    }
}
