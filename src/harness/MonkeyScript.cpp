/*
 * Plays the game with random input for a set span of unscaled game time, then asks the application
 * to quit. Each Update first observes the scene, canvas and panels, and then either finishes or
 * acts. Acting sends the input that is due and, once the hand is idle and the pause is over, plans
 * one new gesture, for driving or for the menus. Observing has to come first, because that choice
 * rests on the canvas pointer and panel states it has just refreshed. Gestures are planned against
 * the monkey's own frame counter and reach the input system through later SendDue calls.
 */
#include "harness/MonkeyScript.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/ProcessMemory.h"
#include "platform/assets/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/FakeLinkOpener.h"
#include "platform/services/FakeShareService.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerControllerScript.h"
#include "ui/CanvasUI_Script.h"

namespace {
// Frames between two gestures: a few events a second.
constexpr int SHORTEST_PAUSE = 6;
// The pause counts from the frame a gesture is planned, and Act also waits for the hand to be
// idle, so a drive held for 150 frames outlasts even the longest pause.
constexpr int LONGEST_PAUSE = 45;
// Buttons that lead on through the game are pressed more often than the others.
constexpr int ONWARD_WEIGHT = 4;
// Steering: frames a unit of the way takes at walking speed (4 units a second), and frames
// to turn first.
constexpr float FRAMES_PER_UNIT = 12.0f;
// A waypoint 5 units away is held for 4 + 5 * 12 = 64 frames. ActInPlay caps the sum at 150, so
// from a little over 12 units on the hold grows no longer.
constexpr int TURN_FRAMES = 4;

// Matches by substring, so a button whose name only contains one of these constants counts too.
// Empty constants are skipped because find would report them in every name and give all buttons
// the higher weight.
bool IsOnward(const std::string& name)
{
    for (const std::string* onward : {&LocalizationScript::BUTTON_START_GAME, &LocalizationScript::BUTTON_LEVEL_ICON,
             &LocalizationScript::BUTTON_START_NEXT_LEVEL,
             &LocalizationScript::BUTTON_UNPAUSE, &LocalizationScript::BUTTON_VIDEO_BONUS_CONTINUE_GAME,
             &LocalizationScript::BUTTON_NOT_CONTINUE_GAME, &LocalizationScript::BUTTON_REWARD_INFO_CONFIRM_OK,
             &LocalizationScript::BUTTON_CLOSE_QMP, &LocalizationScript::BUTTON_LATER_RATING,
             &LocalizationScript::BUTTON_LATER_UPDATE})
        if (!onward->empty() && name.find(*onward) != std::string::npos) return true;
    return false;
}
} // namespace

// The seed and the span are set after AddComponent returns, so Start, which reads both, must not
// run before this method is through.
MonkeyScript& MonkeyScript::Attach(engine::Runtime& runtime, int seconds, uint32_t seed)
{
    engine::GameObject* object = runtime.CreateGameObject("Monkey");
    runtime.DontDestroyOnLoad(object);
    auto* monkey = object->AddComponent<MonkeyScript>();
    monkey->seconds = seconds;
    monkey->seed = seed;
    // Links and shares are only noted: a soak must not open programs on the desktop.
    engine::Services::Replace<engine::LinkOpener>(std::make_unique<engine::FakeLinkOpener>());
    engine::Services::Replace<engine::ShareService>(std::make_unique<engine::FakeShareService>());
    return *monkey;
}

void MonkeyScript::Start()
{
    // Apart from the game's generator, which must run as it would without a monkey.
    _hand = std::make_unique<MonkeyHand>(seed ^ 0x6d6f6e6bu);
    _input = &GetRuntime().GetSystem<engine::InputSystem>();
    // The span is measured in unscaled time, which a changed time scale does not touch. The steady
    // clock beside it measures what the session costs in real time and is immune to changes of the
    // system clock.
    _startTime = engine::Time::UnscaledTime();
    _realStart = _lastFrame = std::chrono::steady_clock::now();
    engine::Log::Message("Monkey plays for " + std::to_string(static_cast<int64_t>(seconds)) + " s of game time, seed " +
        std::to_string(seed));
}

void MonkeyScript::Update()
{
    // Without a hand Start has not run yet; after Finish the remaining frames before the
    // application stops must not send input or ask to quit again.
    if (_finished || !_hand) return;
    const auto now = std::chrono::steady_clock::now();
    // The time since the last Update belongs to the frame before this one, hence the count minus
    // one. The first Update is skipped, since Start took its time stamp and no whole frame lies
    // between.
    if (_frame > 0) _stats.TookFrame(engine::Time::FrameCount() - 1, std::chrono::duration<double>(now - _lastFrame).count());
    _lastFrame = now;
    // Observed before the span is checked, so that the closing frame still gets its panels and its
    // last memory sample.
    Observe();
    if (engine::Time::UnscaledTime() - _startTime >= seconds) {
        Finish();
        return;
    }
    Act();
    ++_frame;
}

void MonkeyScript::OnDestroy()
{
    // Covers a session torn down before its span is over: held input is released and the real
    // duration is fixed. If Start never ran there is nothing to let go.
    if (!_finished && _hand) Finish();
}

void MonkeyScript::Observe()
{
    _stats.SawScene(engine::SceneManager::Get().GetActiveSceneName());
    // Looked up anew each frame, because a scene load can destroy the canvas and a pointer kept
    // from an earlier frame would dangle.
    _ui = GetRuntime().FindObjectOfType<CanvasUI_Script>();
    const auto* gm = GetRuntime().FindObjectOfType<GameManagerScript>();
    // Runs on every frame of a level; the stats keep levels in a set, so repeats and later returns
    // to the same level add nothing.
    if (gm && gm->isPlayablelevel && GetRuntime().Find(PlayerControllerScript::PLAYER_BODY))
        _stats.EnteredLevel(gm->currentSceneNumber);
    if (_ui) {
        for (const CanvasUI_Script::ObjectRef* panel :
            {&_ui->startMenuPanel, &_ui->levelsMenusPanel, &_ui->infoMenuPanel, &_ui->quitMenuPanel, &_ui->pauseMenuPanel,
                &_ui->buttonsSettingsPanel, &_ui->succededMenuPanel, &_ui->failedMenuPanel, &_ui->continueGameMenuPanel,
                &_ui->rewardInfoMenuPanel, &_ui->networkInfoMenuPanel, &_ui->removeAdsMenuPanel, &_ui->rateGameGPSPanel,
                &_ui->infoUpdateGameMenuPanel}) {
            const engine::GameObject* object = panel->Get();
            if (!object) continue;
            // Keyed by name rather than pointer, so the state carries over when the next scene
            // brings a new canvas. A new entry starts as false, so a panel already showing when
            // first seen counts as opened; after that only a change from hidden to shown counts.
            bool& wasShown = _panelShown[object->name];
            const bool shown = object->GetActiveInHierarchy();
            if (shown && !wasShown) _stats.OpenedPanel(object->name);
            wasShown = shown;
        }
    }
    const double played = engine::Time::UnscaledTime() - _startTime;
    // The second half lets a run shorter than the warm-up still take a sample at its end. Within
    // the block, fmod picks the first frame of each minute: with frames of 0.016 s, 120.01 s
    // leaves 0.01 and is sampled, while 119.99 s leaves 59.99 and is not.
    if (played >= WARM_UP_SECONDS || played >= seconds - engine::Time::UnscaledDeltaTime()) {
        // The first sample after the warm-up, then one a minute and the last.
        if (!_memorySampled || std::fmod(played, WARM_UP_SECONDS) < engine::Time::UnscaledDeltaTime() ||
            played >= seconds - engine::Time::UnscaledDeltaTime())
            _stats.SampleMemory(engine::ProcessMemory::ResidentKilobytes());
        _memorySampled = true;
    }
}

void MonkeyScript::Act()
{
    // Sent before the checks below, so that a gesture already under way goes on, and ends, while
    // no new one may be planned.
    for (int sent = _hand->SendDue(_frame, *_input); sent > 0; --sent) _stats.SentEvent();
    if (_hand->IsBusy() || _frame < _nextGesture) return;
    const bool quitAsked = IsQuitAsked();
    // A missing body, an open panel or a paused game all lead to the menu choices. Without a
    // canvas the pause cannot be asked about and does not count.
    const bool inPlay = !IsPanelOpen() && GetRuntime().Find(PlayerControllerScript::PLAYER_BODY) &&
        !(_ui && _ui->isGamePaused);
    if (inPlay) ActInPlay();
    else ActInMenus(quitAsked);
    // Set even when the chosen action queued nothing, for instance a stray tap that was dropped,
    // so the next attempt waits as well.
    _nextGesture = _frame + _hand->Between(SHORTEST_PAUSE, LONGEST_PAUSE);
}

void MonkeyScript::ActInPlay()
{
    MonkeyHand& h = *_hand;
    // One roll from 0 to 99 picks the action, and the distance between two bounds is its share:
    // firing gets 82 - 60 = 22 in a hundred. Every draw moves the same generator on, so adding or
    // reordering draws changes all later choices for a given seed.
    const int roll = h.Between(0, 99);
    if (roll < 60) {
        const std::optional<engine::Vector2> way = WayOn();
        // Now and then a detour, so that it gets round what stands in the way.
        const bool detour = !way || h.Chance(0.1f);
        // A detour may turn anywhere in the full circle; otherwise the heading strays by at most
        // 0.25 radians, about 14 degrees.
        const float turn = detour ? h.Between(-3.14159f, 3.14159f) : h.Between(-0.25f, 0.25f);
        // Without a way the unit vector is only something to rotate: the detour angle then makes
        // the direction wholly random.
        const engine::Vector2 direction = way ? *way : engine::Vector2{1.0f, 0.0f};
        const float c = std::cos(turn), s = std::sin(turn);
        // About as long as the way takes at walking speed, after turning.
        const int hold = detour ? h.Between(30, 120)
                                : std::clamp(TURN_FRAMES + static_cast<int>(direction.Magnitude() * FRAMES_PER_UNIT), 4, 150);
        // Rotates the way by the turn, which keeps its length: (3, 0) turned by 0.25 becomes about
        // (2.91, 0.74).
        SteerTowards({direction.x * c - direction.y * s, direction.x * s + direction.y * c}, hold);
    } else if (roll < 82) {
        Fire();
    } else if (roll < 87) {
        if (h.Chance(0.5f)) h.Key(_frame, h.Chance(0.5f) ? "q" : "tab", h.PressFrames());
        else h.PadButton(_frame, "rightshoulder", h.PressFrames());
    } else if (roll < 91) {
        if (!TapAButton()) TapAnywhere();
    } else if (roll < 93) {
        Back();
    } else if (roll < 97) {
        TapAnywhere();
    } else {
        DragAnywhere();
    }
}

void MonkeyScript::ActInMenus(bool quitAsked)
{
    MonkeyHand& h = *_hand;
    const int roll = h.Between(0, 99);
    // While the quit question is open, keys, pad buttons and drags are held back, since they could
    // confirm it. Rolls from 70 to 92 then all go back, and those from 93 on do nothing.
    if (roll < 70) {
        if (!TapAButton()) TapAnywhere();
    } else if (roll < 80 && !quitAsked) {
        // The bounds of the draw are both included, so they must follow the number of entries
        // here.
        static const char* const keys[] = {"up", "down", "left", "right", "return", "tab"};
        h.Key(_frame, keys[h.Between(0, 5)], h.PressFrames());
    } else if (roll < 88 && !quitAsked) {
        static const char* const buttons[] = {"dpup", "dpdown", "dpleft", "dpright", "a", "start"};
        h.PadButton(_frame, buttons[h.Between(0, 5)], h.PressFrames());
    } else if (roll < 93) {
        Back();
    } else if (roll < 97 && !quitAsked) {
        TapAnywhere();
    } else if (!quitAsked) {
        DragAnywhere();
    }
}

void MonkeyScript::Finish()
{
    _finished = true;
    if (_hand && _input) _hand->LetGo(_frame, *_input);
    // Fixed before quitting, so that Summary gives the same real time however long the shutdown
    // takes.
    _realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _realStart).count();
    engine::Application::Quit(0);
}

std::string MonkeyScript::Summary() const
{
    // A session stopped by a signal has not finished.
    const double realSeconds = _finished
        ? _realSeconds
        : std::chrono::duration<double>(std::chrono::steady_clock::now() - _realStart).count();
    return _stats.Summary(engine::Time::UnscaledTime() - _startTime, _frame, realSeconds,
        engine::ProcessMemory::PeakResidentKilobytes());
}

// ---------------------------------------------------------------- what it sees

std::vector<MonkeyScript::Target> MonkeyScript::VisibleButtons() const
{
    std::vector<Target> targets;
    const engine::EventSystem* events = GetRuntime().FindSystem<engine::EventSystem>();
    if (!events) return targets;
    for (const engine::Button* button : GetRuntime().FindObjectsOfType<engine::Button>()) {
        if (!button->interactable || !button->IsActiveAndEnabled()) continue;
        const std::string& name = button->GetGameObject().name;
        // Left out here, and guarded again in TapAnywhere, so that no tap ends the session early.
        if (name.find(LocalizationScript::BUTTON_CONFIRM_QUIT) != std::string::npos) continue;
        const auto* rect = button->GetGameObject().GetComponent<engine::UIRect>();
        if (!rect || rect->GetScreenRect().IsEmpty()) continue;
        const engine::ScreenRect& r = rect->GetScreenRect();
        const engine::Vector2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        // Only what a finger can reach: the button itself is on top there.
        const engine::GameObject* hit = events->RaycastObject(centre);
        // The ray may hit a child, such as a label, which still presses the button. A hit on
        // anything else means the button is covered at its centre.
        if (!hit || !hit->GetTransform().IsChildOf(button->GetGameObject().GetTransform())) continue;
        targets.push_back({ToWindow(centre), IsOnward(name) ? ONWARD_WEIGHT : 1});
    }
    return targets;
}

bool MonkeyScript::TapAButton()
{
    const std::vector<Target> targets = VisibleButtons();
    int total = 0;
    for (const Target& t : targets) total += t.weight;
    if (total == 0) return false;
    // Weighted choice: with weights 4, 1 and 1 the pick lies in 0 to 5. A pick of 4 becomes 0
    // after the first button, goes on, and turns negative at the second, which is tapped.
    int pick = _hand->Between(0, total - 1);
    for (const Target& t : targets) {
        if ((pick -= t.weight) >= 0) continue;
        const engine::Vector2 jitter{_hand->Between(-6.0f, 6.0f), _hand->Between(-6.0f, 6.0f)};
        _hand->Tap(_frame, t.point + jitter);
        return true;
    }
    return false;
}

void MonkeyScript::TapAnywhere()
{
    const engine::ScreenMetrics screen = _input->GetScreen();
    const engine::Vector2 point{_hand->Between(0.0f, static_cast<float>(screen.width - 1)),
        _hand->Between(0.0f, static_cast<float>(screen.height - 1))};
    // A stray tap must not land on the one button that ends the session.
    if (const auto* events = GetRuntime().FindSystem<engine::EventSystem>()) {
        // The point is in window pixels with y downwards, while the raycast counts y upwards: in a
        // window 720 high, y 100 becomes 620.
        const engine::GameObject* hit = events->RaycastObject({point.x, static_cast<float>(screen.height) - point.y});
        // Climbs the parents because the ray may hit a child of the confirming button. The tap is
        // then dropped, not moved elsewhere.
        for (; hit; hit = hit->GetParent())
            if (hit->name.find(LocalizationScript::BUTTON_CONFIRM_QUIT) != std::string::npos) return;
    }
    _hand->Tap(_frame, point);
}

void MonkeyScript::DragAnywhere()
{
    const engine::ScreenMetrics screen = _input->GetScreen();
    const float w = static_cast<float>(screen.width - 1), hgt = static_cast<float>(screen.height - 1);
    MonkeyHand& h = *_hand;
    const engine::Vector2 from{h.Between(0.0f, w), h.Between(0.0f, hgt)};
    const engine::Vector2 to{h.Between(0.0f, w), h.Between(0.0f, hgt)};
    // Unlike a stray tap, a drag is not tested against the confirming button, so none is made
    // while the question is open.
    if (IsQuitAsked()) return;
    h.Drag(_frame, from, to, h.Between(10, 60));
}

void MonkeyScript::SteerTowards(engine::Vector2 direction, int hold)
{
    MonkeyHand& h = *_hand;
    const float length = direction.Magnitude();
    // No direction to steer in, and dividing by the length would fail.
    if (length <= 0.0f) return;
    direction = direction / length;
    const int device = h.Between(0, 99);
    if (device < 55) {
        // Keys give eight directions; both of a diagonal go down together.
        const bool run = h.Chance(0.25f);
        if (run) h.Key(_frame, "lshift", hold + 2);
        // 0.38 is close to the sine of 22.5 degrees, which cuts the circle into eight nearly equal
        // sectors: (0.9, 0.43) presses w and d, (0.95, 0.3) only d. A unit vector always passes at
        // least one of the four tests.
        if (direction.y > 0.38f) h.Key(_frame, "w", hold);
        if (direction.y < -0.38f) h.Key(_frame, "s", hold);
        if (direction.x > 0.38f) h.Key(_frame, "d", hold);
        if (direction.x < -0.38f) h.Key(_frame, "a", hold);
    } else if (device < 80) {
        const float reach = h.Between(0.5f, 1.0f);
        // SDL's stick y grows downwards.
        h.PadAxes(_frame, "leftx", direction.x * reach, "lefty", -direction.y * reach, hold);
    } else if (const std::optional<engine::Vector2> centre = CentreOf(_ui ? _ui->joystick.Get() : nullptr)) {
        const float reach = h.Between(40.0f, 160.0f);
        // Window y grows downwards, so the world direction is flipped: steering up with a reach of
        // 100 ends 100 pixels above the joystick's centre. With the joystick hidden nothing is
        // queued.
        h.Drag(_frame, *centre, *centre + engine::Vector2{direction.x, -direction.y} * reach, hold);
    }
}

void MonkeyScript::Fire()
{
    MonkeyHand& h = *_hand;
    const int device = h.Between(0, 3);
    if (device == 0) h.Key(_frame, "space", h.PressFrames());
    else if (device == 1) h.PadButton(_frame, "a", h.PressFrames());
    else if (device == 2) h.PadAxes(_frame, "righttrigger", 1.0f, "lefttrigger", 0.0f, h.PressFrames());
    else if (const std::optional<engine::Vector2> field = CentreOf(_ui ? _ui->buttonActiveField.Get() : nullptr))
        h.Tap(_frame, *field);
}

void MonkeyScript::Back()
{
    MonkeyHand& h = *_hand;
    if (h.Chance(0.6f)) h.Key(_frame, "escape", h.PressFrames());
    else h.PadButton(_frame, h.Chance(0.5f) ? "b" : "back", h.PressFrames());
}

engine::Vector2 MonkeyScript::ToWindow(engine::Vector2 screenPoint) const
{
    // Only y is mirrored, so the same formula also converts back.
    return {screenPoint.x, static_cast<float>(_input->GetScreen().height) - screenPoint.y};
}

std::optional<engine::Vector2> MonkeyScript::CentreOf(const engine::GameObject* object) const
{
    if (!object || !object->GetActiveInHierarchy()) return std::nullopt;
    const auto* rect = object->GetComponent<engine::UIRect>();
    if (!rect || rect->GetScreenRect().IsEmpty()) return std::nullopt;
    const engine::ScreenRect& r = rect->GetScreenRect();
    return ToWindow({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
}

std::optional<engine::Vector2> MonkeyScript::WayOn()
{
    const engine::GameObject* body = GetRuntime().Find(PlayerControllerScript::PLAYER_BODY);
    if (!body) return std::nullopt;
    const engine::Vector3 at = body->GetTransform().GetPosition();
    const engine::Vector2 from{at.x, at.y};
    auto place = [](const engine::GameObject& o) {
        const engine::Vector3 p = o.GetTransform().GetPosition();
        return engine::Vector2{p.x, p.y};
    };
    // The finish opens with the first award: the nearest award until then, and now and
    // then another one after.
    const auto* gm = GetRuntime().FindObjectOfType<GameManagerScript>();
    // Without a manager the award count is unknown, and awards come first.
    const bool awardFirst = !gm || gm->collectedAwardsAmount == 0 || _hand->Chance(0.3f);
    const engine::GameObject* finish = GetRuntime().FindWithTag("Finish");
    std::optional<engine::Vector2> target;
    if (awardFirst || !finish) {
        // Nearest in a straight line, not along the open way; on a tie the award found first
        // stays.
        for (const engine::GameObject* award : GetRuntime().FindGameObjectsWithTag("Cheese"))
            if (!target || (place(*award) - from).Magnitude() < (*target - from).Magnitude()) target = place(*award);
    }
    if (!target && finish) target = place(*finish);
    if (!target) return std::nullopt;
    const int level = gm ? gm->currentSceneNumber : 0;
    // The map is sampled once per level number, and -1 makes the first level build one. A failed
    // build is not tried again until the number changes.
    if (level != _mapLevel) {
        _mapLevel = level;
        _hasMap = _map.Build(GetRuntime(), *body);
    }
    const std::optional<engine::Vector2> waypoint = _hasMap ? _map.NextWaypoint(from, *target) : std::nullopt;
    // Relative to the vehicle and not normalised, because ActInPlay derives the hold from its
    // length. Without a map or an open way it points straight at the target.
    return (waypoint ? *waypoint : *target) - from;
}

bool MonkeyScript::IsPanelOpen() const
{
    for (const auto& [name, shown] : _panelShown)
        if (shown) return true;
    return false;
}

bool MonkeyScript::IsQuitAsked() const { return _ui && _ui->quitMenuPanel.Get() && _ui->quitMenuPanel->GetActiveInHierarchy(); }
