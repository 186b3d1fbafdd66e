#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/AdPresenter.h"

namespace engine {
class TextLabel;
}

// The desktop ad service's full-screen card: a house advertisement for one of the game's
// episodes with a countdown in real time. A rewarded card can be closed at any time (early
// means skipped); an interstitial's close button appears when the countdown ends. Its call
// to action does not cut the ad short: once the card has closed, the advertised episode's
// level page opens.
class AdsHouseCardScript : public engine::Component {
public:
    static constexpr const char* PLAY_NOW_LABEL_PATH = "Play Now/Label";
    static constexpr const char* PLAY_NOW_NOTE_PATH = "Play Now Note";

    // The card on the screen, if any: the menus under it leave keys and pads to it.
    static inline engine::Ref<AdsHouseCardScript> shown;

    std::vector<engine::Ref<engine::GameObject>> arrayOfCreatives;
    // The episode each creative advertises.
    std::vector<int> arrayOfEpisodes;
    engine::Ref<engine::TextLabel> countdownLabel;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> rewardedMark;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

    void Begin(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
               std::function<void()> onClicked = {});
    void CloseCard();
    // The creative's "PLAY NOW": says so on the card and reports the click.
    void PressPlayNow();
    bool IsWatchedToEnd() const;
    // The episode of the creative on show (0: none).
    int GetAdvertisedEpisode() const;

private:
    void Finish(bool watchedToEnd);
    // Back closes a card that may be closed, Enter or the pad's A is the call to action.
    void ReadKeys();
    void RefreshCountdown();
    engine::GameObject* ChosenCreative() const;
    // Whether any level of the episode is unlocked (with no game data, every one is).
    bool IsEpisodeOpen(int episode) const;

    engine::AdFormat _format = engine::AdFormat::Interstitial;
    double _endsAt = 0.0;
    int _chosen = -1;
    int64_t _shownFrame = 0;
    bool _isPlayNowPressed = false;
    std::function<void(bool)> _onClosed;
    std::function<void()> _onClicked;
};
