#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/AdService.h"

class AdsManagerScript;
class CanvasUI_Script;

// Loads and shows the rewarded unit; a completed ad grants the bonus the player asked for
// when it started showing. Load failures are retried without limit.
class RewardedAdsScript : public engine::Component {
public:
    std::string androidAdUnitId_Rewarded = "Android_Rewarded";
    std::string iOSAdUnitId_Rewarded = "iOS_Rewarded";
    std::string fetchedBonusType;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string& adUnitId);
    void OnAdFailedToLoad(const std::string& adUnitId, const engine::AdError& error);
    void OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletion completion);
    void OnAdShowFailure(const std::string& adUnitId, const engine::AdError& error);

    const std::string& GetUnitId() const { return _unitIdRewardedAd; }

private:
    bool IsInUse() const;
    void ReportShowFailureInDebugLabel(const engine::AdError& error);

    std::string _unitIdRewardedAd;
    engine::Ref<AdsManagerScript> _AdsManagerScriptRef;
    engine::Ref<CanvasUI_Script> _canvasUIScriptRef;
};
