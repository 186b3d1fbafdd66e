// Results and HUD of the user-interface controller: the result and game-over panels, the
// points count, the level number, the weapon icon and the hit overlay.
#include <algorithm>
#include <string>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"

namespace {

// A reference that resolves to null is skipped, so a scene without one of these labels still fills
// in the others.
void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text)
{
    if (engine::TextLabel* l = label.Get()) l->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

struct AwardsOutcome {
    const char* statusWord;
    const char* panelState;
    const char* sound;
    float soundDelay;
};

// Counts 0, 1 and 2 index the table directly, and any other value, negative ones included, falls
// to the last row. So 1 gives "GREAT !" with its sound after 1.5, and 3 gives "EXCELLENT !" after
// 2.6. The table is static, so the returned reference stays valid after the call.
const AwardsOutcome& OutcomeFor(int collectedAwardsAmount)
{
    static const AwardsOutcome outcomes[] = {
        {"Collect Stars", "Succeded_0_In_Animation", "FX UI - Game - Level Not Completed", 1.0f},
        {"GREAT !", "Succeded_1_In_Animation", "FX UI - Game - Win 1", 1.5f},
        {"AMAZING !", "Succeded_2_In_Animation", "FX UI - Game - Win 1", 2.2f},
        {"EXCELLENT !", "Succeded_3_In_Animation", "FX UI - Game - Win 2", 2.6f},
    };
    if (collectedAwardsAmount >= 0 && collectedAwardsAmount <= 2) return outcomes[collectedAwardsAmount];
    return outcomes[3];
}

} // namespace

void CanvasUI_Script::ReflectResults(engine::FieldVisitor& v)
{
    v.Field("levelUIPanelRef", levelUIPanelRef);
    v.Field("levelNumberLabel", levelNumberLabel);
    v.Field("textAwardScoreLabel", textAwardScoreLabel);
    v.Field("textBulletsAmountLabel", textBulletsAmountLabel);
    v.Field("buttonWeaponChange", buttonWeaponChange);
    v.Field("hitEffectImageRef", hitEffectImageRef);
    v.Field("uiDemoWatermarkPanel", uiDemoWatermarkPanel);
    v.Field("succededMenuPanel", succededMenuPanel);
    v.Field("buttonsPanelSucceded", buttonsPanelSucceded);
    v.Field("buttonStartNextLevel", buttonStartNextLevel);
    v.Field("awardImage1", awardImage1);
    v.Field("awardImage2", awardImage2);
    v.Field("awardImage3", awardImage3);
    v.Field("levelFinalNumberLabel", levelFinalNumberLabel);
    v.Field("levelFinalStatusLabel", levelFinalStatusLabel);
    v.Field("levelPointsNr_Label", levelPointsNr_Label);
    v.Field("levelPointsText_Label", levelPointsText_Label);
    v.Field("totalPointsNr_Label", totalPointsNr_Label);
    v.Field("totalPointsText_Label", totalPointsText_Label);
    v.Field("BestScoreImage", BestScoreImage);
    v.Field("failedMenuPanel", failedMenuPanel);
    v.Field("buttonsPanelFailed", buttonsPanelFailed);
    // Takes only the art name, since the target is fixed to the weapon button. The view is copied
    // into a string because the method below takes one.
    v.Operation("ChangeButtonChildImage", [this](std::string_view art) {
        ChangeButtonChildImage(buttonWeaponChange.Get(), std::string(art));
    });
}

// Ends a level by freezing the game, swapping the HUD for the result panel and starting the points
// count, which Update then carries on frame by frame. It also handles a run without awards: the
// title then asks for another try, while isNextLevelAllowed alone decides whether the next-level
// button works.
void CanvasUI_Script::ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedAwardsAmount)
{
    isAllowedToChangePauseStatusByPlayer = false;
    // With the time scale at zero, scaled time stands still. That is why the points count uses
    // unscaled time and the sounds go through the realtime routine.
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
    SetActive(levelUIPanelRef, false);
    SetActive(succededMenuPanel, true);
    incrementPointsMode = true;
    // Without a game manager the badge is hidden, not left in whatever state the scene had.
    SetActive(BestScoreImage, gameManagerScriptRef && gameManagerScriptRef->isResultImproved);

    std::string stripState = "Buttons Panel Buzz Restart Animation";
    if (isNextLevelAllowed) {
        // A reference to a static, so the increment outlives this canvas. It counts every result
        // that opens the next level, whatever the number of awards.
        int& counter = GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2;
        counter += 1;
        engine::Log::Message("static Counter Accomplished Level With Awards Nr_1or2 = " + std::to_string(counter));
        stripState = "Buttons Panel Buzz Start Next Level Animation";
    }
    if (engine::GameObject* next = buttonStartNextLevel.Get())
        if (auto* button = next->GetComponent<engine::Button>()) button->interactable = isNextLevelAllowed;
    // Started before the strip is switched on at the end of this method. The one-second delay lets
    // the strip's "In" animation begin first, and the buzz follows it.
    StartCoroutine(PlayAnimationAfterGivenDelay(buttonsPanelSucceded, stripState, 1.0f));

    const AwardsOutcome& outcome = OutcomeFor(collectedAwardsAmount);
    const std::string levelName = gameManagerScriptRef ? gameManagerScriptRef->currentLevelName : std::string();
    // The title depends on the awards, not on isNextLevelAllowed. For level "12", two awards give
    // "MISSION   12   COMPLETED!" with the status "AMAZING !", and zero awards give "Try Again!"
    // with "Collect Stars".
    SetText(levelFinalNumberLabel,
            collectedAwardsAmount == 0 ? std::string("Try Again!") : "MISSION   " + levelName + "   COMPLETED!");
    SetText(levelFinalStatusLabel, outcome.statusWord);
    PlayAnimation(succededMenuPanel.Get(), outcome.panelState);
    PlaySoundInRealtime(outcome.sound, outcome.soundDelay);

    SetActive(buttonsPanelSucceded, true);
    PlayAnimation(buttonsPanelSucceded.Get(), "Buttons Panel In Animation");
}

// Runs once per frame while incrementPointsMode is set, and clears that flag itself when the count
// is over. With 50 level points and 300 in total, a counter at 20.7 shows 20 and 280, and a
// counter at 51.2 shows 50 and 300 and stops.
void CanvasUI_Script::DisplayPointsIncrementing()
{
    GameManagerScript* gm = gameManagerScriptRef.Get();
    if (!gm) {
        // Without a manager there is nothing to count, so the flag is dropped to stop Update from
        // calling again each frame.
        incrementPointsMode = false;
        return;
    }
    // Adds 100 points per second of real time, so counting up 250 points takes about 2.5 seconds.
    // The counter is a field of the game manager and is not reset here.
    gm->pointsCounter += engine::Time::UnscaledDeltaTime() * 100.0f;
    // The counter keeps its fraction between frames and only the shown number is cut to a whole
    // one. A frame of 1/60 second adds about 1.67, which would lose its fraction if stored as an
    // integer.
    const int counted = static_cast<int>(gm->pointsCounter);
    if (gm->levelPointsAmount == 0) {
        SetText(levelPointsNr_Label, "0");
        SetText(levelPointsText_Label, "points now:");
        SetText(totalPointsNr_Label, std::to_string(gm->totalPointsAmount));
        SetText(totalPointsText_Label, "in total:");
        incrementPointsMode = false;
    } else if (gm->levelPointsAmount >= counted) {
        SetText(levelPointsNr_Label, std::to_string(counted));
        SetText(levelPointsText_Label, "points now:");
        // A level played while still locked adds nothing to the total, so the count can pass it.
        SetText(totalPointsNr_Label, std::to_string(std::max(0, gm->totalPointsAmount - counted)));
        SetText(totalPointsText_Label, "in total:");
    } else {
        // The counter normally steps past the target, so the last frame writes the exact amounts
        // instead of the counted ones.
        SetText(levelPointsNr_Label, std::to_string(gm->levelPointsAmount));
        SetText(totalPointsNr_Label, std::to_string(gm->totalPointsAmount));
        incrementPointsMode = false;
    }
}

// Unlike the success panel, this one leaves the time scale and isGamePaused as they are. Its two
// sounds are spaced by their delays, 0.5 and 5.0, so the second comes 4.5 later.
void CanvasUI_Script::ActivateFailedLevelMenuPanel()
{
    isAllowedToChangePauseStatusByPlayer = false;
    SetActive(levelUIPanelRef, false);
    SetActive(failedMenuPanel, true);
    PlayAnimation(failedMenuPanel.Get(), "Failed_In_Animation");
    PlaySoundInRealtime("FX UI - Game - Game Over", 0.5f);
    PlaySoundInRealtime("FX UI - Game - Level Not Completed", 5.0f);
    StartCoroutine(PlayAnimationAfterGivenDelay(buttonsPanelFailed, "Buttons Panel Buzz Restart Animation", 1.0f));
}

// Needs gameManagerScriptRef, so Start calls it after looking up the managers. Without a manager
// the label keeps its text.
void CanvasUI_Script::SetCurrentLevelText()
{
    if (gameManagerScriptRef) SetText(levelNumberLabel, gameManagerScriptRef->currentLevelName);
}

// Looks up the icon by its exact child name, so renaming that child in the scene ends in the
// warning below. Image and sprite are both checked before anything is written, so a failed change
// keeps the old icon.
void CanvasUI_Script::ChangeButtonChildImage(engine::GameObject* givenButton, const std::string& givenArtName)
{
    if (!givenButton) return;
    engine::Transform* child = givenButton->GetTransform().Find("Image Weapon Type Icon");
    engine::Image* image = child ? child->GetGameObject().GetComponent<engine::Image>() : nullptr;
    std::shared_ptr<const engine::Sprite> sprite = engine::SpriteLibrary::Load(LocalizationScript::PATH_ART_BUTTONS + givenArtName);
    if (!image || !sprite) {
        engine::Log::Warning("Weapon icon not changed: " + LocalizationScript::PATH_ART_BUTTONS + givenArtName);
        return;
    }
    // Path and sprite are set together, so the stored path keeps naming the picture on screen.
    image->sprite.path = LocalizationScript::PATH_ART_BUTTONS + givenArtName;
    image->sprite.Set(std::move(sprite));
}

// Waits in real time, so the overlay also goes away while the time scale is zero. Awake uses it
// with no delay to hide the overlay at the start.
engine::Routine CanvasUI_Script::DisableHitEffectWithGivenDelay(float givenDelay)
{
    co_await engine::WaitForSecondsRealtime{givenDelay};
    SetActive(hitEffectImageRef, false);
}

void CanvasUI_Script::PlaySoundInRealtime(const std::string& name, float delay)
{
    StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(audioManagerScriptRef, name, delay, false));
}
