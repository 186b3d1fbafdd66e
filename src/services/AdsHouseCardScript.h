#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/AdPresenter.h"

namespace engine {
class TextLabel;
}

// The desktop ad service's full-screen card: a house advertisement for one of the game's
// episodes with a countdown in real time. A rewarded card can be closed at any time (early
// means skipped); an interstitial's close button appears when the countdown ends.
class AdsHouseCardScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> arrayOfCreatives;
    engine::Ref<engine::TextLabel> countdownLabel;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> rewardedMark;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

    void Begin(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed);
    void CloseCard();
    bool IsWatchedToEnd() const;

private:
    void Finish(bool watchedToEnd);

    engine::AdFormat _format = engine::AdFormat::Interstitial;
    double _endsAt = 0.0;
    std::function<void(bool)> _onClosed;
};
