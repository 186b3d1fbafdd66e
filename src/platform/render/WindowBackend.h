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
};

// A resizable, high-density aware desktop window with an accelerated SDL renderer (the
// software renderer when there is none). It owns the SDL event queue: PollEvents hands
// every event to the listeners, so input and the user interface see the same events.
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

    // A point in window coordinates (as SDL events give them) in screen pixels, origin
    // at the bottom left, y up: what the camera's screen conversions take.
    Vector2 WindowToScreenPoint(float x, float y) const;

    void BeginFrame() override;
    void Present() override;

protected:
    SDL_Texture* GetFrameTarget() const override { return _frame; }

private:
    void Dispatch(const SDL_Event& event);

    SDL_Window* _window = nullptr;
    // Frames are drawn here and copied to the window, so the last frame can be read back
    // after it was shown. Null when the renderer cannot draw into textures.
    SDL_Texture* _frame = nullptr;
    PixelSize _frameSize;
    std::vector<std::pair<int, EventListener>> _listeners;
    int _nextListenerId = 1;
    bool _quitRequested = false;
};

} // namespace engine
