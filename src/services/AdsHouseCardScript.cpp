#include "services/AdsHouseCardScript.h"

#include <cmath>
#include <string>

#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"

ENGINE_REGISTER_COMPONENT(AdsHouseCardScript);

void AdsHouseCardScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("arrayOfCreatives", arrayOfCreatives);
    v.Field("countdownLabel", countdownLabel);
    v.Field("closeButton", closeButton);
    v.Field("rewardedMark", rewardedMark);
    v.Operation("CloseCard", [this] { CloseCard(); });
}

void AdsHouseCardScript::Begin(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed)
{
    _format = format;
    _endsAt = engine::Time::RealtimeSinceStartup() + seconds;
    _onClosed = std::move(onClosed);
    if (!arrayOfCreatives.empty()) {
        const int chosen = engine::Random::Range(0, static_cast<int>(arrayOfCreatives.size()));
        for (size_t i = 0; i < arrayOfCreatives.size(); ++i)
            if (arrayOfCreatives[i]) arrayOfCreatives[i]->SetActive(static_cast<int>(i) == chosen);
    }
    if (rewardedMark) rewardedMark->SetActive(format == engine::AdFormat::Rewarded);
    Update();
}

bool AdsHouseCardScript::IsWatchedToEnd() const { return engine::Time::RealtimeSinceStartup() >= _endsAt; }

void AdsHouseCardScript::Update()
{
    const bool rewarded = _format == engine::AdFormat::Rewarded;
    const int left = static_cast<int>(std::ceil(_endsAt - engine::Time::RealtimeSinceStartup()));
    if (closeButton) closeButton->SetActive(rewarded || left <= 0);
    if (!countdownLabel) return;
    if (left > 0)
        countdownLabel->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    else
        countdownLabel->text = rewarded ? "Reward earned!" : "Thanks for watching";
}

void AdsHouseCardScript::CloseCard()
{
    Finish(IsWatchedToEnd());
    GetRuntime().Destroy(&GetGameObject());
}

// A card that goes without being closed (the program ends) counts as skipped.
void AdsHouseCardScript::OnDestroy() { Finish(false); }

void AdsHouseCardScript::Finish(bool watchedToEnd)
{
    if (auto onClosed = std::exchange(_onClosed, nullptr)) onClosed(watchedToEnd);
}
