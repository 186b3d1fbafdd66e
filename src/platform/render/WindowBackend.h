#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/scene/Vector2.h"

namespace engine {

struct WindowSettings {
    std::string title = "Tank Raid";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    // F11, and Enter with Alt held, switch between full screen and the window.
    bool fullscreenShortcuts = true;
};

// A resizable, high-density aware desktop window with an accelerated SDL renderer (the
// software renderer when there is none), which can fill the screen. It owns the SDL
// event queue: PollEvents hands every event to the listeners, so input and the user
// interface see the same events; only the key presses of the full-screen shortcuts
// (and their releases) stay with the window.
class WindowBackend final : public RenderBackend {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Throws std::runtime_error when no window can be opened.
    explicit WindowBackend(const WindowSettings& settings = {});
    ~WindowBackend() override;

    SDL_Window* GetWindow() const { return _window; }

    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // Hands the pending events to the listeners; false once quitting was asked for.
    bool PollEvents();
    // Sleeps until an event comes or the time is up, then as PollEvents. For a loop that
    // idles while the window is hidden.
    bool WaitEvents(int timeoutMilliseconds);
    bool IsQuitRequested() const { return _quitRequested; }
    // Shown and not minimised: worth drawing.
    bool IsWindowVisible() const;
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int GetRefreshRate() const;
    // Whether presenting waits for the display's refresh.
    bool HasVsync() const;

    // Full screen at the desktop's resolution, or back to the window as it was. False,
    // with a logged warning, when the display refuses.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    static bool IsFullscreenShortcut(const SDL_KeyboardEvent& key);

    // A point in window coordinates (as SDL events give them) in screen pixels, origin
    // at the bottom left, y up: what the camera's screen conversions take.
    Vector2 WindowToScreenPoint(float x, float y) const;

    void BeginFrame() override;
    void Present() override;
    SDL_Surface* GetSoftwareFrame() const override;

protected:
    SDL_Texture* GetFrameTarget() const override { return _frame; }

private:
    void Dispatch(const SDL_Event& event);
    // Whether the event was a full-screen shortcut's press or release, which it acts on.
    bool TakeFullscreenShortcut(const SDL_Event& event);

    SDL_Window* _window = nullptr;
    // Frames are drawn here and copied to the window, so the last frame can be read back
    // after it was shown. Null when the renderer cannot draw into textures, and in
    // software, which draws into the window's own surface and keeps it.
    SDL_Texture* _frame = nullptr;
    bool _software = false;
    PixelSize _frameSize;
    std::vector<std::pair<int, EventListener>> _listeners;
    int _nextListenerId = 1;
    bool _quitRequested = false;
    bool _fullscreenShortcuts = true;
    // Keys whose press toggled full screen, so that their release goes nowhere either.
    std::vector<SDL_Scancode> _heldShortcutKeys;
};

} // namespace engine
