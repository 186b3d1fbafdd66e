// The back action and keyboard / gamepad focus: the whole game works without a pointer.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "services/AdsHouseCardScript.h"
#include "ui/CanvasUI_Script.h"
#include "ui/LoadingManagerScript.h"

namespace {

// Lets keys and gamepads drive the same menus as the pointer. UpdateNavigation reads the input and
// deals with it in a fixed order: back, pause, a change of panel, movement, then confirm. TopPanel
// decides which panel owns the focus, FocusableButtons lists its buttons, and ShowFocus moves one
// shared frame onto the chosen one. A confirmed button is selected in the event system before it
// is pressed, so the dispatcher can find it. Requests for an episode page wait here until no load,
// ad or dialog is in the way.
constexpr const char* FOCUS_FRAME_NAME = "Focus Frame";
// How far the focus frame reaches beyond its button, in canvas units.
constexpr float FOCUS_FRAME_MARGIN = 18.0f;
// Width against height: a 200 x 100 button passes 180 and gets the wide frame, a 170 x 100 one
// does not.
constexpr float WIDE_BUTTON_ASPECT = 1.8f;
constexpr const char* FOCUS_FRAME_SPRITE = "Art/_Mandatory Elements/_Canvas_UI/_UI_Buttons/Focus Frame";
constexpr const char* FOCUS_FRAME_WIDE_SPRITE = "Art/_Mandatory Elements/_Canvas_UI/_UI_Buttons/Focus Frame Wide";

// Asks about the whole hierarchy, unlike the helper of the same name beside the menus: a panel
// under a hidden parent must not take the focus.
bool IsActive(const CanvasUI_Script::ObjectRef& object) { return object && object->GetActiveInHierarchy(); }

bool KeyDown(const engine::InputSystem& input, std::initializer_list<SDL_Scancode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](SDL_Scancode k) { return input.GetKeys().Down(k); });
}

// Any one pad is enough, so the player can pick up whichever is connected.
bool PadDown(const engine::InputSystem& input, std::initializer_list<SDL_GameControllerButton> buttons)
{
    for (const engine::GamepadState& pad : input.GetGamepads())
        if (std::any_of(buttons.begin(), buttons.end(), [&](auto b) { return pad.GetButtonDown(b); })) return true;
    return false;
}

// An object without a UIRect gets the default vector instead of a position.
engine::Vector2 CentreOf(const engine::GameObject& o)
{
    const engine::UIRect* r = o.GetComponent<engine::UIRect>();
    if (!r) return {};
    const engine::ScreenRect& s = r->GetScreenRect();
    return {s.x + s.width / 2.0f, s.y + s.height / 2.0f};
}

bool AnyPadButtonDown(const engine::InputSystem& input)
{
    for (const engine::GamepadState& pad : input.GetGamepads())
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (pad.GetButtonDown(static_cast<SDL_GameControllerButton>(b))) return true;
    return false;
}

bool NameContains(const engine::GameObject& o, const std::string& part) { return o.name.find(part) != std::string::npos; }

// A panel that opens in the middle of play (a result, the continue offer) waits this long
// before a confirm press counts: the pad's A also fires, and a player may still be firing.
constexpr float PLAY_PANEL_ARMING_SECONDS = 0.5f;

// No loader counts as not busy, so the menus still answer without one.
bool IsLoaderBusy()
{
    LoadingManagerScript* loader = LoadingManagerScript::Instance.Get();
    return loader && loader->_isLoading;
}

} // namespace

// Null means that no listed panel is open, as during play; the focus code then leaves the keys
// alone.
engine::GameObject* CanvasUI_Script::TopPanel() const
{
    // Most specific first: a dialog above the menu it was opened from.
    for (const ObjectRef* panel :
         {&quitMenuPanel, &infoMenuPanel, &rateGameGPSPanel, &infoUpdateGameMenuPanel, &rewardInfoMenuPanel,
          &networkInfoMenuPanel, &continueGameMenuPanel, &removeAdsMenuPanel, &levelsMenusContainer, &succededMenuPanel,
          &failedMenuPanel, &pauseMenuPanel, &startMenuPanel})
        if (IsActive(*panel)) return panel->Get();
    return nullptr;
}

std::vector<engine::GameObject*> CanvasUI_Script::FocusableButtons() const
{
    std::vector<engine::GameObject*> buttons;
    engine::GameObject* panel = TopPanel();
    if (!panel) return buttons;
    // Buttons that cannot be pressed are left out, so the focus never moves onto them.
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>())
        if (b->interactable && b->GetEnabled()) buttons.push_back(&b->GetGameObject());
    // Reading order: rows from the top, then from the left.
    std::stable_sort(buttons.begin(), buttons.end(), [](engine::GameObject* a, engine::GameObject* b) {
        engine::Vector2 pa = CentreOf(*a), pb = CentreOf(*b);
        // Centres within 1 unit in height count as one row: y 300 and 300.6 are sorted by x, while
        // 300 comes before 280 because y grows upwards.
        if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return buttons;
}

engine::GameObject* CanvasUI_Script::DefaultFocusButton() const
{
    std::vector<engine::GameObject*> buttons = FocusableButtons();
    if (buttons.empty()) return nullptr;
    // Where a slip costs least: on to the next level, another try, or staying in the game.
    std::vector<const std::string*> preferred;
    engine::GameObject* panel = TopPanel();
    if (panel == succededMenuPanel.Get() || panel == failedMenuPanel.Get())
        preferred = {&LocalizationScript::BUTTON_START_NEXT_LEVEL, &LocalizationScript::BUTTON_RESTART};
    else if (panel == quitMenuPanel.Get())
        preferred = {&LocalizationScript::BUTTON_CLOSE_QMP};
    for (const std::string* name : preferred)
        for (engine::GameObject* b : buttons)
            if (NameContains(*b, *name)) return b;
    return buttons.front();
}

// Null takes the focus away and hides the frame.
void CanvasUI_Script::SetFocusedButton(engine::GameObject* button)
{
    _focusedButton = button;
    ShowFocus();
}

void CanvasUI_Script::ShowFocus()
{
    // Searched for only while the reference is empty. The frame later moves under the buttons, so
    // the stored reference is what keeps track of it. Without a frame the focus still works, just
    // unseen.
    if (!_focusFrame)
        if (engine::Transform* t = GetGameObject().GetTransform().Find(FOCUS_FRAME_NAME)) _focusFrame = &t->GetGameObject();
    engine::GameObject* frame = _focusFrame.Get();
    if (!frame) return;
    engine::GameObject* button = _focusedButton.Get();
    // The focused button is not forgotten here, so the frame can return with it if its panel is
    // shown again.
    if (!button || !button->GetActiveInHierarchy()) {
        frame->SetActive(false);
        return;
    }
    // Drawn last among the button's children, so it sits on top of the button.
    if (frame->GetTransform().GetParent() != &button->GetTransform()) {
        // Done only when the button changes. Anchors at the corners make the frame follow the
        // button's size, and sizeDelta adds to that: 18 * 2 = 36 in each direction, so 200 x 100
        // becomes 236 x 136.
        frame->GetTransform().SetParent(&button->GetTransform(), false);
        if (auto* r = frame->GetComponent<engine::UIRect>()) {
            r->anchorMin = {0.0f, 0.0f};
            r->anchorMax = {1.0f, 1.0f};
            r->anchoredPosition = {};
            r->sizeDelta = {FOCUS_FRAME_MARGIN * 2.0f, FOCUS_FRAME_MARGIN * 2.0f};
        }
    }
    // A wide button gets the wide frame, so that the rim keeps its width all round.
    if (auto* image = frame->GetComponent<engine::Image>(); image && button->GetComponent<engine::UIRect>()) {
        const engine::ScreenRect& r = button->GetComponent<engine::UIRect>()->GetScreenRect();
        image->sprite.path = r.width > r.height * WIDE_BUTTON_ASPECT ? FOCUS_FRAME_WIDE_SPRITE : FOCUS_FRAME_SPRITE;
    }
    frame->SetActive(true);
}

// x and y give the direction as a unit step, with y upwards. If the focused button is missing or
// not in the current panel's list, the first button takes the focus whatever the direction, which
// is what the (0, 0) call relies on.
void CanvasUI_Script::MoveFocus(float x, float y)
{
    std::vector<engine::GameObject*> buttons = FocusableButtons();
    if (buttons.empty()) return;
    engine::GameObject* current = _focusedButton.Get();
    if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        SetFocusedButton(buttons.front());
        return;
    }
    engine::Vector2 from = CentreOf(*current);
    engine::GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (engine::GameObject* b : buttons) {
        if (b == current) continue;
        engine::Vector2 d = CentreOf(*b) - from;
        // The distance in the wanted direction; the cross product below gives the distance to the
        // side.
        float along = d.x * x + d.y * y;
        // Drops buttons behind or level with the current one. If none is left the focus stays
        // where it is, so it does not wrap round at the edge.
        if (along <= 1.0f) continue;
        float across = std::abs(d.x * y - d.y * x);
        // Straight ahead beats nearer but far to the side.
        float score = along + 2.0f * across;
        // On equal scores the earlier button in reading order stays.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) SetFocusedButton(best);
}

void CanvasUI_Script::PressFocusedButton()
{
    engine::GameObject* focused = _focusedButton.Get();
    if (!focused || !focused->GetActiveInHierarchy()) return;
    auto* button = focused->GetComponent<engine::Button>();
    // Checked again at press time, as the button may have been disabled since it got the focus.
    if (!button || !button->interactable) return;
    // The dispatcher asks the event system which button was pressed.
    GetRuntime().GetSystem<engine::EventSystem>().SetSelectedGameObject(focused);
    button->Press();
}

void CanvasUI_Script::UpdateNavigation()
{
    const engine::InputSystem& input = GetRuntime().GetSystem<engine::InputSystem>();
    if (input.GetTouches().Count() > 0) {
        // A pointer in use: the focus frame goes until keys or a pad are used again.
        _focusedButton = nullptr;
        _areKeysInUse = false;
        ShowFocus();
    } else if (input.GetKeys().AnyDown() || AnyPadButtonDown(input)) {
        // Driving with keys counts too: the panel that ends the level shows its focus at once.
        _areKeysInUse = true;
    }
    if (IsLoaderBusy() || isSceneLoadingProcessOngoing || IsActive(inactivePanel) || AdsHouseCardScript::shown) return;

    if (KeyDown(input, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) ||
        PadDown(input, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK})) {
        ExecuteBackAction();
        return;
    }
    if (PadDown(input, {SDL_CONTROLLER_BUTTON_START})) {
        if (IsActive(pauseMenuPanel))
            DectivatePauseLevel(true);
        else
            ActivatePauseLevel(true);
        return;
    }
    engine::GameObject* panel = TopPanel();
    if (panel != _focusPanel.Get()) {
        // A newly opened panel takes the focus to its default button, if keys are in use.
        _focusPanel = panel;
        _focusPanelOpenedAt = engine::Time::RealtimeSinceStartup();
        if (_areKeysInUse) SetFocusedButton(DefaultFocusButton());
    }
    if (!panel) return;
    struct Direction {
        std::initializer_list<SDL_Scancode> keys;
        SDL_GameControllerButton pad;
        float x, y;
    };
    const Direction directions[] = {
        {{SDL_SCANCODE_UP, SDL_SCANCODE_W}, SDL_CONTROLLER_BUTTON_DPAD_UP, 0.0f, 1.0f},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0.0f, -1.0f},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1.0f, 0.0f},
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1.0f, 0.0f},
    };
    for (const Direction& d : directions)
        if (KeyDown(input, d.keys) || PadDown(input, {d.pad})) MoveFocus(d.x, d.y);
    // Space and the trigger are fire controls only: they never press a menu button.
    if ((KeyDown(input, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) || PadDown(input, {SDL_CONTROLLER_BUTTON_A})) &&
        IsConfirmArmed(*panel)) {
        if (_focusedButton && _focusedButton->GetActiveInHierarchy())
            PressFocusedButton();
        else
            SetFocusedButton(DefaultFocusButton());
    }
    // The focused button may have gone with its panel.
    ShowFocus();
}

bool CanvasUI_Script::IsConfirmArmed(const engine::GameObject& panel) const
{
    const bool opensInPlay = &panel == succededMenuPanel.Get() || &panel == failedMenuPanel.Get() ||
                             &panel == continueGameMenuPanel.Get();
    return !opensInPlay || engine::Time::RealtimeSinceStartup() - _focusPanelOpenedAt >= PLAY_PANEL_ARMING_SECONDS;
}

void CanvasUI_Script::ExecuteBackAction()
{
    if (IsLoaderBusy() || isSceneLoadingProcessOngoing) return;
    auto click = [this] { PlaySound("FX UI - Button - Default"); };
    if (IsActive(quitMenuPanel)) return click(), CloseQuitMenuPanel();
    if (IsActive(infoMenuPanel)) return click(), CloseInfoMenuPanel();
    if (IsActive(rateGameGPSPanel)) return click(), AnswerRating(false);
    if (IsActive(infoUpdateGameMenuPanel)) return click(), CloseInfoGameUpdateMenuPanel();
    if (IsActive(rewardInfoMenuPanel)) return click(), CloseRewardInfoMenuPanel();
    if (IsActive(removeAdsMenuPanel)) return click(), CloseAdsBonusMenuPanelAndZeroCounter();
    // Back takes each panel's own way out: the offer is declined, a result goes to the level pages.
    if (IsActive(continueGameMenuPanel)) return click(), CloseContinueGameMenuPanel(false);
    if (IsActive(networkInfoMenuPanel)) return;
    if (IsActive(succededMenuPanel) || IsActive(failedMenuPanel)) {
        if (IsActive(levelsMenusContainer)) return click(), BackFromLevelsMenu();
        click();
        CloseBannerAd();
        return OpenLevelsMenu();
    }
    if (IsActive(levelsMenusContainer)) return click(), BackFromLevelsMenu();
    if (isSettingsPannelOpened && IsActive(buttonsSettingsPanel)) return click(), ManageSettings();
    if (IsActive(pauseMenuPanel)) return DectivatePauseLevel(true);
    if (IsActive(startMenuPanel)) return click(), OpenQuitMenuPanel();
    ActivatePauseLevel(true);
}

void CanvasUI_Script::OpenRequestedEpisodePageWhenFree()
{
    if (staticRequestedEpisodePage <= 0) return;
    if (AdsHouseCardScript::shown || IsLoaderBusy() || isSceneLoadingProcessOngoing) return;
    // A dialog waiting for an answer, or an ads-bonus sequence under way, comes first.
    for (const ObjectRef* panel : {&quitMenuPanel, &infoMenuPanel, &rateGameGPSPanel, &infoUpdateGameMenuPanel,
                                   &rewardInfoMenuPanel, &continueGameMenuPanel, &removeAdsMenuPanel})
        if (IsActive(*panel)) return;
    // Pages open over menus only: a running level goes on, and the page waits for its next menu.
    const bool isPauseMenuUp = IsActive(pauseMenuPanel) && !IsActive(buttonActiveField);
    const bool isMenuUp = GameManagerScript::staticSelectedCurrentScene == "0" || isPauseMenuUp ||
                          IsActive(succededMenuPanel) || IsActive(failedMenuPanel) || IsActive(levelsMenusContainer);
    if (!isMenuUp) return;
    OpenLevelsMenuAtEpisode(std::exchange(staticRequestedEpisodePage, 0));
}

// OpenLevelsMenu shows the page of the current episode; the loop then leaves just the requested
// one on, so 3 keeps index 2. A number out of range keeps the page OpenLevelsMenu chose.
void CanvasUI_Script::OpenLevelsMenuAtEpisode(int episode)
{
    PlaySound("FX UI - Button - Default");
    OpenLevelsMenu();
    if (episode < 1 || episode > static_cast<int>(arrayOfLevelsMenu.size())) return;
    for (size_t i = 0; i < arrayOfLevelsMenu.size(); ++i)
        if (arrayOfLevelsMenu[i]) arrayOfLevelsMenu[i]->SetActive(static_cast<int>(i) == episode - 1);
}
