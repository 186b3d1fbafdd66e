// The built-in player's hand on the panels: it answers what the game asks on screen with
// the taps a player would make, so a range of levels runs through the game's own completion,
// continue offer, advertisements and restarts.
#include <array>
#include <string>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerControllerScript.h"
#include "selftest/AutoPlayerScript.h"
#include "services/AdsHouseCardScript.h"

namespace {
using L = LocalizationScript;
// A finger of its own, apart from the joystick's.
constexpr int FINGER = 7;
constexpr int TAP_HOLD_FRAMES = 4;
// Time for a panel to answer a tap before the next one.
constexpr int FRAMES_BETWEEN_TAPS = 40;
// A continue offer whose card does not come (no ad to show) is declined after this.
constexpr int CONTINUE_PATIENCE_FRAMES = 6 * 60;
} // namespace

bool AutoPlayerScript::IsScreenAsking() const
{
    if (AdsHouseCardScript::shown) return true;
    const GameManagerScript* manager = _gameManager.Get();
    return engine::Time::TimeScale() <= 0.0f || !manager || manager->gameStatus != gameStatusEnum::Play;
}

std::optional<engine::Vector2> AutoPlayerScript::ReachableButton(const std::string& namePart) const
{
    const engine::EventSystem* events = GetRuntime().FindSystem<engine::EventSystem>();
    if (!events || namePart.empty()) return std::nullopt;
    for (const engine::Button* button : GetRuntime().FindObjectsOfType<engine::Button>()) {
        if (!button->interactable || !button->IsActiveAndEnabled()) continue;
        const engine::GameObject& object = button->GetGameObject();
        if (object.name.find(namePart) == std::string::npos) continue;
        const auto* rect = object.GetComponent<engine::UIRect>();
        if (!rect || rect->GetScreenRect().IsEmpty()) continue;
        const engine::ScreenRect& r = rect->GetScreenRect();
        const engine::Vector2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        // Only what a finger reaches: the button itself is on top there.
        const engine::GameObject* hit = events->RaycastObject(centre);
        if (hit && hit->GetTransform().IsChildOf(object.GetTransform())) return centre;
    }
    return std::nullopt;
}

bool AutoPlayerScript::TapButton(const std::string& namePart)
{
    const auto centre = ReachableButton(namePart);
    if (!centre) return false;
    GetRuntime().GetSystem<engine::InputSystem>().InjectTouch(engine::TouchPhase::Began, FINGER, *centre);
    _tapPoint = *centre;
    _tapFrames = 0;
    return true;
}

void AutoPlayerScript::MoveTap()
{
    if (_tapFrames < 0) return;
    if (++_tapFrames == TAP_HOLD_FRAMES)
        GetRuntime().GetSystem<engine::InputSystem>().InjectTouch(engine::TouchPhase::Ended, FINGER, _tapPoint);
    if (_tapFrames >= FRAMES_BETWEEN_TAPS) _tapFrames = -1;
}

bool AutoPlayerScript::TapCardClose()
{
    AdsHouseCardScript* card = AdsHouseCardScript::shown.Get();
    // The whole card is watched: the reward comes only then, and that is what a player waits for.
    if (!card || !card->IsWatchedToEnd() || !card->closeButton) return false;
    const auto* rect = card->closeButton->GetComponent<engine::UIRect>();
    if (!rect || rect->GetScreenRect().IsEmpty()) return false;
    const engine::ScreenRect& r = rect->GetScreenRect();
    _tapPoint = {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    GetRuntime().GetSystem<engine::InputSystem>().InjectTouch(engine::TouchPhase::Began, FINGER, _tapPoint);
    _tapFrames = 0;
    return true;
}

void AutoPlayerScript::AnswerScreen()
{
    MoveTap();
    if (_tapFrames >= 0) return;
    if (AdsHouseCardScript::shown) {
        TapCardClose();
        return;
    }
    if (TapButton(L::BUTTON_REWARD_INFO_CONFIRM_OK) || TapButton(L::BUTTON_LATER_RATING)) return;
    if (ReachableButton(L::BUTTON_NOT_CONTINUE_GAME)) {
        // Taken once, as a player who wants the second life; declined only when no card comes.
        if (_continueAskedFrames < 0 && TapButton(L::BUTTON_VIDEO_BONUS_CONTINUE_GAME)) {
            _continueAskedFrames = 0;
            return;
        }
        if (_continueAskedFrames < 0 || ++_continueAskedFrames > CONTINUE_PATIENCE_FRAMES)
            TapButton(L::BUTTON_NOT_CONTINUE_GAME);
        return;
    }
    // A tap the panel did not take yet (it opens with a short block) is made again.
    if (_next == Next::Onward && TapButton(L::BUTTON_START_NEXT_LEVEL)) return AwaitScene();
    if (_next == Next::Again) {
        if (TapButton(L::BUTTON_RESTART)) return AwaitScene();
        // Still in play: the pause panel holds the restart.
        TapButton(L::BUTTON_PAUSE);
        return;
    }
    // The game pauses itself when it loses the focus, as under an advertisement's card.
    if (!_attemptOver) TapButton(L::BUTTON_UNPAUSE);
}

void AutoPlayerScript::AwaitScene()
{
    _awaitingScene = true;
}
