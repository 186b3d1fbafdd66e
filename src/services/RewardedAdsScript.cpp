/*
 * Runs the load, show and reward cycle of one rewarded ad unit. LoadAd and ShowAd hand the ad
 * service a listener bound to this component, and the OnAd methods handle the results. ShowAd
 * notes the bonus type held by CanvasUI_Script, and a completed ad passes control back to that
 * canvas to grant it. Most outcomes of a show end in LoadAd, so that another ad is prepared.
 * Loading and showing both do nothing unless the ads manager has rewarded ads in use and ads
 * enabled.
 */
#include "services/RewardedAdsScript.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/TextLabel.h"
#include "services/AdsCompletionText.h"
#include "services/AdsManagerScript.h"
#include "services/AdsUnitListeners.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(RewardedAdsScript);

namespace {
constexpr const char* TAG = "[Log Ads][Rewarded Ad] ";
// Marks that no bonus is pending; ShowAd also falls back to it when there is no canvas.
constexpr const char* NO_BONUS = "None";
} // namespace

void RewardedAdsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("androidAdUnitId_Rewarded", androidAdUnitId_Rewarded);
    v.Field("iOSAdUnitId_Rewarded", iOSAdUnitId_Rewarded);
}

void RewardedAdsScript::Awake()
{
    _unitIdRewardedAd = androidAdUnitId_Rewarded;
    _AdsManagerScriptRef = GetGameObject().GetComponent<AdsManagerScript>();
    _canvasUIScriptRef = GetRuntime().FindObjectOfType<CanvasUI_Script>(true);
}

bool RewardedAdsScript::IsInUse() const
{
    const AdsManagerScript* manager = _AdsManagerScriptRef.Get();
    return manager && manager->isRewardedAdsInUse && manager->isAdEnabled;
}

void RewardedAdsScript::LoadAd()
{
    if (!IsInUse()) return;
    engine::Log::Message(std::string(TAG) + "Ad Unit is loading content: " + _unitIdRewardedAd);
    engine::Services::Get<engine::AdService>().Load(_unitIdRewardedAd, MakeAdLoadListener(this));
}

void RewardedAdsScript::ShowAd()
{
    if (!IsInUse()) return;
    // RequestBonusOfType sets bonusTypeUsed before it asks for the ad, so the copy taken here is
    // the type of this request. The completion and failure handlers decide by this copy.
    fetchedBonusType = _canvasUIScriptRef ? _canvasUIScriptRef->bonusTypeUsed : NO_BONUS;
    engine::Log::Message(std::string(TAG) + "Ad Unit is showing content: " + _unitIdRewardedAd);
    engine::Services::Get<engine::AdService>().Show(_unitIdRewardedAd, MakeAdShowListener(this));
}

void RewardedAdsScript::OnAdLoaded(const std::string& adUnitId)
{
    if (adUnitId != _unitIdRewardedAd) return;
    engine::Log::Message(std::string(TAG) + "Ad Unit successfully loads content: " + adUnitId);
}

void RewardedAdsScript::OnAdFailedToLoad(const std::string& adUnitId, const engine::AdError& error)
{
    engine::Log::Message("Error loading Ad Unit " + adUnitId + ": " + error.name + " - " + error.message);
    // The retry passes through IsInUse again, so turning ads off ends the chain of retries.
    LoadAd();
}

void RewardedAdsScript::OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletion completion)
{
    if (adUnitId == _unitIdRewardedAd) {
        engine::Log::Message(std::string(TAG) + "Ad service show complete: " + adUnitId + " - " +
                             AdsCompletionText(completion));
        // Other completion values give no bonus and go straight on to loading the next ad.
        if (completion == engine::AdShowCompletion::Completed) {
            if (fetchedBonusType == NO_BONUS) {
                engine::Log::Message(std::string(TAG) + "Not granting because bonus type : " + fetchedBonusType);
            } else {
                engine::Log::Message(std::string(TAG) + "Granting bonus type : " + fetchedBonusType);
                if (CanvasUI_Script* canvas = _canvasUIScriptRef.Get()) {
                    // GrantBonus reads the canvas's bonusTypeUsed, so the type may be cleared only
                    // afterwards.
                    canvas->GrantBonus();
                    canvas->SetBonusTypeToNone();
                }
            }
        }
    }
    LoadAd();
}

void RewardedAdsScript::OnAdShowFailure(const std::string& adUnitId, const engine::AdError& error)
{
    engine::Log::Error(std::string(TAG) + "Error showing Ad Unit " + adUnitId + ": " + error.name + " - " + error.message);
    ReportShowFailureInDebugLabel(error);
    // With no bonus waiting there is nothing to tell the player, so the unit is just reloaded.
    if (fetchedBonusType == NO_BONUS) {
        LoadAd();
        return;
    }
    // An ad is already on screen in this case, so the network panel is hidden and no new load is
    // started.
    if (error.name == "ALREADY_SHOWING") {
        CanvasUI_Script* canvas = _canvasUIScriptRef.Get();
        if (canvas && canvas->networkInfoMenuPanel) canvas->networkInfoMenuPanel->SetActive(false);
        return;
    }
    // For other errors with a bonus pending, the loading animation is requested before the next
    // load starts.
    if (_AdsManagerScriptRef) _AdsManagerScriptRef->DisplayLoadingAdAnimation();
    LoadAd();
}

void RewardedAdsScript::ReportShowFailureInDebugLabel(const engine::AdError& error)
{
    CanvasUI_Script* canvas = _canvasUIScriptRef.Get();
    engine::TextLabel* label = canvas ? canvas->DebugText_Label.Get() : nullptr;
    if (!label) return;
    // Only the text is refreshed for later reading; the label's object is switched off here.
    label->GetGameObject().SetActive(false);
    label->text = " ----- Error : " + error.name + " ---- Message : " + error.message;
}
