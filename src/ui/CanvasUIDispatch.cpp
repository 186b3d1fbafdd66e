// The one entry point of the menu buttons: the pressed button's name picks the action.
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "player/PlayerControllerScript.h"
#include "ui/CanvasUI_Script.h"

using engine::Log;
using L = LocalizationScript;

namespace {

// Turns the press of a menu button into a call on CanvasUI_Script, chosen by looking for known
// texts inside the button's name. ExecutePressedButtonsAction takes the selected object from the
// event system and hands it to ExecuteButtonsAction, which walks the table from the top and runs
// the first row that fits. The rating methods at the end share the manager's
// wasGameRatedInGooglePlayStore flag: RunRatingGate reads it to choose between the next level and
// the rating panel, and the two answers write it.
struct DispatchRow {
    // The address of the text, not a copy: the table can be built before those strings are
    // constructed, since they are read at press time.
    const std::string* name;
    // Lambdas without captures convert to this plain pointer, so the canvas and the button have to
    // come in as arguments.
    void (*action)(CanvasUI_Script& ui, engine::GameObject& pressed);
    // True puts the click blocker up for half a second after the action, so that a quick second
    // click does not start it again.
    bool blocker;
};

void Bonus(CanvasUI_Script& ui, const char* type) { ui.RequestBonusOfType(type); }

// Tried in this order; the first name contained in the button's name wins.
const DispatchRow ROWS[] = {
    {&L::BUTTON_START_GAME, [](CanvasUI_Script& ui, engine::GameObject&) { ui.LoadLastPlayableLevel(); }, true},
    {&L::BUTTON_INFO, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); ui.OpenInfoMenuPanel(); }, true},
    {&L::BUTTON_SHARE, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); }, true},
    {&L::BUTTON_OPEN_ADS_BONUS_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); ui.OpenAdsBonusMenuPanel(); }, false},
    {&L::BUTTON_CLOSE_ADS_BONUS_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseAdsBonusMenuPanelAndZeroCounter(); }, false},
    {&L::BUTTON_REWARD_INFO_CONFIRM_OK, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseRewardInfoMenuPanel(); }, false},
    {&L::BUTTON_CLOSE_INFO_MENU_PANEL, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseInfoMenuPanel(); }, false},
    {&L::BUTTON_UPDATE_PLAYSTORE,
     [](CanvasUI_Script& ui, engine::GameObject&) {
         // No result is looked at here, so the panel closes whether or not the store page came up.
         engine::Application::OpenURL(L::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
         ui.CloseInfoGameUpdateMenuPanel();
     },
     false},
    {&L::BUTTON_LATER_UPDATE, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseInfoGameUpdateMenuPanel(); }, false},
    {&L::BUTTON_QUIT_GAME, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); ui.OpenQuitMenuPanel(); }, true},
    {&L::BUTTON_CLOSE_QMP, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseQuitMenuPanel(); }, false},
    {&L::BUTTON_CONFIRM_QUIT, [](CanvasUI_Script& ui, engine::GameObject&) { ui.QuitGame(); }, false},
    {&L::BUTTON_YES_RATE, [](CanvasUI_Script& ui, engine::GameObject&) { ui.AcceptRating(); }, false},
    {&L::BUTTON_STAR, [](CanvasUI_Script& ui, engine::GameObject&) { ui.AcceptRating(); }, false},
    {&L::BUTTON_LATER_RATING, [](CanvasUI_Script& ui, engine::GameObject&) { ui.AnswerRating(false); }, false},
    {&L::BUTTON_NO_RATING, [](CanvasUI_Script& ui, engine::GameObject&) { ui.AnswerRating(true); }, false},
    {&L::BUTTON_MANAGE_SOUND, [](CanvasUI_Script& ui, engine::GameObject& b) { ui.ManageSound(b); }, true},
    {&L::BUTTON_MANAGE_MUSIC, [](CanvasUI_Script& ui, engine::GameObject& b) { ui.ManageSound(b); }, true},
    {&L::BUTTON_NAVIGATE_NEXT_LEVEL_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.LoadNextLevelMenu(); }, true},
    {&L::BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.LoadPreviouLevelMenu(); }, true},
    {&L::BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.BackFromLevelsMenu(); }, true},
    {&L::BUTTON_LEVEL_ICON, [](CanvasUI_Script&, engine::GameObject&) {}, false},
    {&L::BUTTON_PAUSE, [](CanvasUI_Script& ui, engine::GameObject&) { ui.ActivatePauseLevel(true); }, true},
    {&L::BUTTON_UNPAUSE, [](CanvasUI_Script& ui, engine::GameObject&) { ui.DectivatePauseLevel(true); }, true},
    {&L::BUTTON_WEAPON_CHANGE,
     [](CanvasUI_Script& ui, engine::GameObject&) {
         // With no player controller the press has no effect beyond the click sound.
         if (ui._playerControllerScriptRef) ui._playerControllerScriptRef->SelectNextWeaponType();
     },
     false},
    {&L::BUTTON_VIDEO_BONUS_A, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "A"); }, true},
    {&L::BUTTON_VIDEO_BONUS_B, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "B"); }, true},
    {&L::BUTTON_VIDEO_BONUS_C, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "C"); }, true},
    {&L::BUTTON_VIDEO_BONUS_D, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "D"); }, true},
    {&L::BUTTON_VIDEO_BONUS_E, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "E"); }, true},
    {&L::BUTTON_VIDEO_BONUS_F, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "F"); }, true},
    {&L::BUTTON_VIDEO_BONUS_CONTINUE_GAME, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Continue Game"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_1, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_01"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_2, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_02"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_3, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_03"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_4, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_04"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_5, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_05"); }, true},
    {&L::BUTTON_VIDEO_BONUS_ADS_6, [](CanvasUI_Script& ui, engine::GameObject&) { Bonus(ui, "Z Bonus_Ads_06"); }, true},
    {&L::BUTTON_NOT_CONTINUE_GAME, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseContinueGameMenuPanel(false); }, false},
    {&L::BUTTON_RESTART, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); ui.RestartCurrentLevel(); }, false},
    {&L::BUTTON_START_NEXT_LEVEL, [](CanvasUI_Script& ui, engine::GameObject&) { ui.RunRatingGate(); }, true},
    {&L::BUTTON_OPEN_LEVELS_MENU, [](CanvasUI_Script& ui, engine::GameObject&) { ui.CloseBannerAd(); ui.OpenLevelsMenu(); }, true},
    {&L::BUTTON_SETTINGS, [](CanvasUI_Script& ui, engine::GameObject&) { ui.ManageSettings(); }, true},
};

// A substring test, so a button may carry extra text around the known name. An empty part has to
// be refused: find returns 0 for it, and such a row would match whatever button was pressed.
bool Contains(const std::string& name, const std::string& part)
{
    return !part.empty() && name.find(part) != std::string::npos;
}

} // namespace

void CanvasUI_Script::ExecutePressedButtonsAction()
{
    // PressFocusedButton selects its button in the event system first, so a key or pad press is
    // found here as well.
    engine::GameObject* pressed = GetRuntime().GetSystem<engine::EventSystem>().GetCurrentSelectedGameObject();
    if (!pressed) {
        Log::Warning("ExecutePressedButtonsAction: no button is selected");
        return;
    }
    ExecuteButtonsAction(*pressed);
}

// Because a name only has to contain a row's text, the order of the rows matters: a text that
// contains another row's text must stand above it, or the shorter one catches its buttons. The
// level icon has a row with an empty action, so it gets the sound and the log line but no "not
// recognised" message.
void CanvasUI_Script::ExecuteButtonsAction(engine::GameObject& pressed)
{
    // A copy: an action may destroy the button.
    const std::string name = pressed.name;
    // Tested before the log and the sound, so these buttons stay silent here and never reach the
    // table.
    if (Contains(name, L::BUTTON_SELECT)) return;
    Log::Message("pressed button name = " + name);
    PlaySound("FX UI - Button - Default");
    for (const DispatchRow& row : ROWS) {
        if (!Contains(name, *row.name)) continue;
        row.action(*this, pressed);
        // Runs after the action on this same canvas, so a blocking action must not destroy the
        // canvas at once; the level loads only start coroutines.
        if (row.blocker) PreventUserClicksTemporarly(0.5f);
        return;
    }
    // Reached when no row fits; the click sound has already been played by then.
    Log::Message("Nie rozpoznalem przycisku!");
}

// ---------------------------------------------------------------- rating

void CanvasUI_Script::AcceptRating()
{
    engine::Application::OpenURL(L::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
    if (gameManagerScriptRef) {
        // Saved at once, so the answer is on file even if the player stays in the store and the
        // game is closed.
        gameManagerScriptRef->wasGameRatedInGooglePlayStore = true;
        gameManagerScriptRef->SaveGameDataToFile();
    }
    if (rateGameGPSPanel) rateGameGPSPanel->SetActive(false);
}

// Takes both refusals: false is "later", also used by the back action, and true is "never again".
// Neither starts the next level; the player has to press that button again.
void CanvasUI_Script::AnswerRating(bool isNeverAgain)
{
    if (rateGameGPSPanel) rateGameGPSPanel->SetActive(false);
    if (!gameManagerScriptRef) return;
    // True here means "do not ask again" rather than "rated", as RunRatingGate skips the question
    // for either reason. "Later" leaves it false and writes no file.
    gameManagerScriptRef->wasGameRatedInGooglePlayStore = isNeverAgain;
    if (isNeverAgain) gameManagerScriptRef->SaveGameDataToFile();
}

void CanvasUI_Script::RunRatingGate()
{
    GameManagerScript* gm = gameManagerScriptRef.Get();
    // Without a manager StartNextLevel returns at once too, so the press then loads nothing.
    if (!gm || !gm->isRatingEnabled || gm->wasGameRatedInGooglePlayStore) {
        StartNextLevel();
        return;
    }
    // References, so the increment below changes the static counter itself and outlives this
    // canvas.
    int& threeAwards = GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3;
    int& fewerAwards = GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2;
    if (gm->collectedAwardsAmount > 2) {
        // With three awards or more, the counter going from 0 to 6 lets six presses through; the
        // seventh finds 6 and opens the panel instead of the level.
        if (threeAwards < 6) {
            threeAwards += 1;
            Log::Message("staticCounterAccomplishedLevelWithAwardsNr_3 = " + std::to_string(threeAwards));
            StartNextLevel();
        } else {
            DisplayRateGameGPSPanel();
        }
        return;
    }
    // With two awards or fewer the other counter decides, and the panel comes up once it has
    // reached 10.
    if (fewerAwards < 10)
        StartNextLevel();
    else
        DisplayRateGameGPSPanel();
}
