// Ad-free time of the user-interface controller: the ads-bonus menu and its sequence of
// rewarded ads, the saved end of the ad-free period and the banner requests.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/serial/DateTime.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasUI_Script.h"

namespace {

constexpr int64_t TICKS_PER_MINUTE = engine::DateTime::TICKS_PER_SECOND * 60;
// A double, so that dividing by it keeps fractions of a day.
constexpr double TICKS_PER_DAY = static_cast<double>(TICKS_PER_MINUTE) * 60 * 24;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text)
{
    if (engine::TextLabel* l = label.Get()) l->text = text;
}

// A span as days, hours, minutes and seconds: "1.02:03:04", or "02:03:04" under a day.
std::string SpanText(int64_t ticks)
{
    // The sign is kept apart so that the divisions and remainders below work on a positive count.
    const bool negative = ticks < 0;
    int64_t seconds = (negative ? -ticks : ticks) / engine::DateTime::TICKS_PER_SECOND;
    char text[48];
    // Example: 93784 seconds give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds,
    // printed as "1.02:03:04".
    const long long days = seconds / 86400;
    const int hours = static_cast<int>(seconds / 3600 % 24), minutes = static_cast<int>(seconds / 60 % 60),
              secs = static_cast<int>(seconds % 60);
    if (days > 0) std::snprintf(text, sizeof text, "%s%lld.%02d:%02d:%02d", negative ? "-" : "", days, hours, minutes, secs);
    else std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", negative ? "-" : "", hours, minutes, secs);
    return text;
}

} // namespace

int CanvasUI_Script::CalculateFreeTimeFromAdsInHours(int givenKey)
{
    // Indexed by the number of ads watched, less one: 3 ads give 6 hours. A key outside 1 to 6,
    // zero included, gives 1 hour.
    static constexpr int HOURS[] = {1, 3, 6, 12, 24, 48};
    return givenKey >= 1 && givenKey <= 6 ? HOURS[givenKey - 1] : 1;
}

int CanvasUI_Script::CalculateFreeTimeFromAdsInMinutes(int givenKey) { return CalculateFreeTimeFromAdsInHours(givenKey) * 60; }

void CanvasUI_Script::OpenAdsBonusMenuPanel()
{
    SetActive(removeAdsMenuPanel, true);
    SetActive(bonusAdsInitialView, true);
    SetActive(bonusAdsProgressIndicator, false);
    // Each opening starts a new sequence, so ads counted earlier do not carry over.
    bonusAdsCounter = 0;
    if (!gameManagerScriptRef) return;
    const int64_t remaining = gameManagerScriptRef->timestampMomentWhenAdsBonusExpires.Ticks() - engine::DateTime::UtcNow().Ticks();
    // Whole minutes, rounded down: 95 minutes left show as 1 h and 35 min, and the last 59 seconds
    // as 0 h and 0 min.
    const int64_t minutes = remaining / TICKS_PER_MINUTE;
    if (remaining > 0)
        SetText(collectedTotalAdsBonusLabel, std::to_string(minutes / 60) + " h   " + std::to_string(minutes % 60) + " min");
    else
        SetText(collectedTotalAdsBonusLabel, "0 h  0 min");
}

void CanvasUI_Script::CloseAdsBonusMenuPanelAndZeroCounter()
{
    SetActive(removeAdsMenuPanel, false);
    bonusAdsCounter = 0;
}

// Called by GrantBonus after each completed ad of a sequence, with the number of ads the chosen
// bonus needs. For a limit of 3, the first two calls update the indicator and schedule another ad;
// the third makes the counter 3, grants 6 hours and closes the menu.
void CanvasUI_Script::ExecuteBonusAdsMechanizmNextStep(int counterLimit)
{
    bonusAdsCounter += 1;
    engine::Log::Message("bonusAdsCounter = " + std::to_string(bonusAdsCounter));
    if (bonusAdsCounter < counterLimit) {
        UpdateBonusAdsProgressIndicator(counterLimit, bonusAdsCounter);
        // The grant clears the type once this step returns; the next ad asks for it again.
        _bonusAdsSequenceType = bonusTypeUsed;
        StartCoroutine(PlayNextAdWithDelay(3.0f));
        return;
    }
    // Has to run before the counter is zeroed, because the hours granted are worked out from it.
    FinalizeSuccesfullBonusProcess();
    CloseAdsBonusMenuPanelAndZeroCounter();
}

engine::Routine CanvasUI_Script::PlayNextAdWithDelay(float givenDelay)
{
    // The wait goes on even if the game is paused through the time scale.
    co_await engine::WaitForSecondsRealtime{givenDelay};
    RequestBonusOfType(_bonusAdsSequenceType);
}

void CanvasUI_Script::UpdateBonusAdsProgressIndicator(int adsAmountToDisplay, int adsAlreadyDisplayed)
{
    SetActive(bonusAdsInitialView, false);
    SetActive(bonusAdsProgressIndicator, true);
    const int hours = CalculateFreeTimeFromAdsInHours(bonusAdsCounter);
    SetText(shownAdsCounterLabel, "x " + std::to_string(bonusAdsCounter));
    SetText(shownAdsHoursLabel, "=   " + std::to_string(hours) + " h");
    // The first icons of each row are lit: with 3 ads planned and 1 shown, three planned icons and
    // one shown icon are active.
    for (size_t i = 0; i < arrayOfPlannedAds.size(); ++i)
        SetActive(arrayOfPlannedAds[i], static_cast<int>(i) < adsAmountToDisplay);
    for (size_t i = 0; i < arrayOfShownAds.size(); ++i) SetActive(arrayOfShownAds[i], static_cast<int>(i) < adsAlreadyDisplayed);
    engine::Log::Message(std::to_string(bonusAdsCounter) + " ads shown = " + std::to_string(hours) + " h without ads");
}

void CanvasUI_Script::ReactWhenRewardedAdResultIsFailed()
{
    engine::Log::Message("Wywolano funkcje: React When Rewarded Ad Result Is Failed");
    // Only the ad-free bonuses have partial progress worth granting; other types leave here
    // unchanged.
    if (bonusTypeUsed.find(BONUS_ADS_PREFIX) == std::string::npos) return;
    // Lowers the type to what was really watched. If a sequence of 5 fails after 2 ads, the type
    // becomes "Z Bonus_Ads_02" and the player still gets 3 hours.
    EnsureCorrectBonusAdsIsSelected();
    // BONUS_GRANTED stands here for a counter of zero: no ad was completed, so nothing is granted.
    if (bonusTypeUsed != BONUS_GRANTED) FinalizeSuccesfullBonusProcess();
}

void CanvasUI_Script::EnsureCorrectBonusAdsIsSelected()
{
    static const char* const TYPES[] = {BONUS_GRANTED,    "Z Bonus_Ads_01", "Z Bonus_Ads_02", "Z Bonus_Ads_03",
                                        "Z Bonus_Ads_04", "Z Bonus_Ads_05", "Z Bonus_Ads_06"};
    // The counter is the index into the table; outside 0 to 6 the type stays as it was.
    if (bonusAdsCounter >= 0 && bonusAdsCounter <= 6) bonusTypeUsed = TYPES[bonusAdsCounter];
}

// Besides answering, this changes state: an expired moment is moved to one hour before now. The
// change is not saved here. Without a game manager the answer is false.
bool CanvasUI_Script::IsTemporaryBonusAdsFreeStillValid()
{
    bool valid = false;
    if (GameManagerScript* gm = gameManagerScriptRef.Get()) {
        const engine::DateTime now = engine::DateTime::UtcNow();
        const double remainingDays = static_cast<double>(gm->timestampMomentWhenAdsBonusExpires.Ticks() - now.Ticks()) / TICKS_PER_DAY;
        valid = remainingDays > 0.0;
        if (!valid) gm->timestampMomentWhenAdsBonusExpires = now.AddSeconds(-3600);
    }
    engine::Log::Message(std::string("Bonus Temporarly No Ads is valid = ") + (valid ? "True" : "False"));
    return valid;
}

void CanvasUI_Script::SetExpirationAdsFreeTime(int givenTimeInMinutes)
{
    GameManagerScript* gm = gameManagerScriptRef.Get();
    if (!gm) return;
    // Time still running is extended rather than replaced: with 30 minutes left, a grant of 60
    // makes 90. Expired time counts from now, so the past is not deducted from the grant.
    const engine::DateTime start = IsTemporaryBonusAdsFreeStillValid() ? gm->timestampMomentWhenAdsBonusExpires
                                                                        : engine::DateTime::UtcNow();
    // Widened to 64 bits before multiplying, so the count of seconds cannot overflow an int.
    gm->timestampMomentWhenAdsBonusExpires = start.AddSeconds(int64_t{givenTimeInMinutes} * 60);
    // Saved after the new moment is set, so that the file receives the extended time.
    gm->SaveGameDataToFile();
    engine::Log::Message("B. givenTimeInMinutes = " + std::to_string(givenTimeInMinutes));
    engine::Log::Message("C. timestampFromWhereToAddGivenMinutes = " + start.ToText());
    engine::Log::Message("D. NEW timestampMomentWhenAdsBonusExpires = " + gm->timestampMomentWhenAdsBonusExpires.ToText());
    engine::Log::Message("E. Total hours without ads = " +
                         SpanText(gm->timestampMomentWhenAdsBonusExpires.Ticks() - engine::DateTime::UtcNow().Ticks()));
}
