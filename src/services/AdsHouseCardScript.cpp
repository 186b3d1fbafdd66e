/*
 * Runs one house-ad card from Begin to its single answer. Begin stores the callbacks and a
 * real-time deadline and picks a creative; from the next frame on, Update reads the keys and
 * redraws the countdown. CloseCard and OnDestroy both end in Finish, which empties _onClosed
 * before calling it, so whichever comes second has nothing left to report. PressPlayNow reports
 * the click and leaves a mark; Finish turns that mark into a request for the episode's page.
 */
#include "services/AdsHouseCardScript.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/GameManagerScript.h"
#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/scene/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(AdsHouseCardScript);

void AdsHouseCardScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("arrayOfCreatives", arrayOfCreatives);
    v.Field("arrayOfEpisodes", arrayOfEpisodes);
    v.Field("countdownLabel", countdownLabel);
    v.Field("closeButton", closeButton);
    v.Field("rewardedMark", rewardedMark);
    v.Operation("CloseCard", [this] { CloseCard(); });
    v.Operation("PressPlayNow", [this] { PressPlayNow(); });
}

void AdsHouseCardScript::Begin(engine::AdFormat format, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                               std::function<void()> onClicked)
{
    _format = format;
    _endsAt = engine::Time::RealtimeSinceStartup() + seconds;
    _onClosed = std::move(onClosed);
    _onClicked = std::move(onClicked);
    shown = this;
    // Only an episode the player can open is advertised: its page would show nothing but locks.
    std::vector<int> open;
    // open holds indexes into arrayOfCreatives, not episode numbers: with episodes {1, 2, 3} and
    // episode 2 locked it becomes {0, 2}. A creative with no entry in arrayOfEpisodes is tested as
    // episode 0.
    for (size_t i = 0; i < arrayOfCreatives.size(); ++i)
        if (IsEpisodeOpen(i < arrayOfEpisodes.size() ? arrayOfEpisodes[i] : 0)) open.push_back(static_cast<int>(i));
    // With nothing open, _chosen is left as it was (-1 on a new card) and the creatives keep their
    // active state.
    if (!open.empty()) {
        _chosen = open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
        for (size_t i = 0; i < arrayOfCreatives.size(); ++i)
            if (arrayOfCreatives[i]) arrayOfCreatives[i]->SetActive(static_cast<int>(i) == _chosen);
    }
    if (rewardedMark) rewardedMark->SetActive(format == engine::AdFormat::Rewarded);
    _shownFrame = engine::Time::FrameCount();
    // Without this call the label and the close button would keep the template's state until the
    // first Update.
    RefreshCountdown();
}

bool AdsHouseCardScript::IsEpisodeOpen(int episode) const
{
    const GameManagerScript* gm = GetRuntime().FindObjectOfType<GameManagerScript>();
    if (!gm) return true;
    const std::vector<int>& levels = gm->levelsStatusArray;
    // Index 0 is level 1, hence the + 1; any status other than 0 counts as unlocked.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != 0 && gm->GetEpisodeNrForGivenLevel(static_cast<int>(i) + 1) == episode) return true;
    return false;
}

bool AdsHouseCardScript::IsWatchedToEnd() const { return engine::Time::RealtimeSinceStartup() >= _endsAt; }

void AdsHouseCardScript::ReadKeys()
{
    const engine::InputSystem& input = GetRuntime().GetSystem<engine::InputSystem>();
    auto pad = [&](SDL_GameControllerButton button) {
        for (const engine::GamepadState& g : input.GetGamepads())
            if (g.GetButtonDown(button)) return true;
        return false;
    };
    const auto& keys = input.GetKeys();
    // Going back wins over the call to action in the same frame, and returns even while the close
    // button is hidden, so the press is then simply swallowed.
    if (keys.Down(SDL_SCANCODE_ESCAPE) || keys.Down(SDL_SCANCODE_AC_BACK) || pad(SDL_CONTROLLER_BUTTON_B) ||
        pad(SDL_CONTROLLER_BUTTON_BACK)) {
        if (closeButton && closeButton->GetActiveInHierarchy()) CloseCard();
        return;
    }
    if (keys.Down(SDL_SCANCODE_RETURN) || keys.Down(SDL_SCANCODE_KP_ENTER) || pad(SDL_CONTROLLER_BUTTON_A)) PressPlayNow();
}

void AdsHouseCardScript::Update()
{
    // The key that asked for the ad is not an answer to it.
    if (engine::Time::FrameCount() > _shownFrame) ReadKeys();
    // ReadKeys may just have closed the card; _onClosed is then empty and the countdown is left
    // alone.
    if (_onClosed) RefreshCountdown();
}

void AdsHouseCardScript::RefreshCountdown()
{
    const bool rewarded = _format == engine::AdFormat::Rewarded;
    // Rounded up, so 4.2 s left reads 5 and 0.1 s reads 1. Zero comes only once the deadline is
    // reached, the same moment IsWatchedToEnd turns true.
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
    // The answer has to precede the destruction: OnDestroy reports a skip, which would otherwise
    // replace the result of an ad watched to its end.
    Finish(IsWatchedToEnd());
    GetRuntime().Destroy(&GetGameObject());
}

engine::GameObject* AdsHouseCardScript::ChosenCreative() const
{
    if (_chosen < 0 || _chosen >= static_cast<int>(arrayOfCreatives.size())) return nullptr;
    return arrayOfCreatives[static_cast<size_t>(_chosen)].Get();
}

int AdsHouseCardScript::GetAdvertisedEpisode() const
{
    return _chosen >= 0 && _chosen < static_cast<int>(arrayOfEpisodes.size()) ? arrayOfEpisodes[static_cast<size_t>(_chosen)] : 0;
}

void AdsHouseCardScript::PressPlayNow()
{
    // Later presses stop here, so the click is reported at most once per card.
    if (std::exchange(_isPlayNowPressed, true)) return;
    if (engine::GameObject* creative = ChosenCreative()) {
        if (engine::Transform* label = creative->GetTransform().Find(PLAY_NOW_LABEL_PATH))
            if (auto* text = label->GetGameObject().GetComponent<engine::TextLabel>()) text->text = "GOT IT!";
        if (engine::Transform* note = creative->GetTransform().Find(PLAY_NOW_NOTE_PATH)) note->GetGameObject().SetActive(true);
    }
    if (_onClicked) _onClicked();
}

// A card that goes without being closed (the program ends) counts as skipped.
void AdsHouseCardScript::OnDestroy() { Finish(false); }

void AdsHouseCardScript::Finish(bool watchedToEnd)
{
    // Taken out before the call, so a callback that leads back here finds it empty and returns.
    auto onClosed = std::exchange(_onClosed, nullptr);
    if (!onClosed) return;
    onClosed(watchedToEnd);
    // The ad's own answer goes first (a reward opens its panel), and the page after it.
    if (const int episode = _isPlayNowPressed ? GetAdvertisedEpisode() : 0; episode > 0)
        engine::MainThreadQueue::PostAfter(engine::DesktopAdService::ANSWER_DELAY,
                                           [episode] { CanvasUI_Script::staticRequestedEpisodePage = episode; });
}
