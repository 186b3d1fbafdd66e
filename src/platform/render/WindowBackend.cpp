/*
 * Opens the window and its renderer, passes SDL events to listeners and frames the drawing. Each
 * event goes first to the full-screen shortcut check and, if not taken there, to the listeners. A
 * frame runs from BeginFrame, which may redirect drawing into a texture, to Present, which copies
 * that texture to the window. The software renderer skips the texture and draws to the window's
 * surface.
 */
#include "platform/render/WindowBackend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Log.h"

namespace engine {

WindowBackend::WindowBackend(const WindowSettings& settings)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("video: ") + SDL_GetError());
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The text is copied before the clean-up, whose own SDL calls could replace it. The
        // destructor does not run when a constructor throws, so each failure path undoes the
        // earlier steps by hand.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: " + reason);
    }
    Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Unless told otherwise, SDL keeps a software window's pixels in a texture of an
    // accelerated renderer of its own: one more copy of every frame, and that renderer's
    // memory (about 100 MB). The window's plain surface serves.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The hint has to be set before the renderer is created, because the window's surface is set
    // up then.
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("renderer: " + reason);
    }
    AttachRenderer(renderer);
    // Asked of the renderer itself, as the driver hint can make even the first attempt yield a
    // software one.
    _software = RenderContext::RendersInSoftware(renderer);
    // A raster made during a frame would be a hitch the player sees.
    GetTextures().SetRastersOffFrame(true);
    _fullscreenShortcuts = settings.fullscreenShortcuts;
    if (settings.fullscreen) SetFullscreen(true);
}

WindowBackend::~WindowBackend()
{
    // Released in order of dependence: the texture belongs to the renderer, and the renderer draws
    // to the window.
    if (_frame) SDL_DestroyTexture(_frame);
    DestroyRenderer();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowBackend::AddEventListener(EventListener listener)
{
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void WindowBackend::RemoveEventListener(int id)
{
    std::erase_if(_listeners, [id](auto& entry) { return entry.first == id; });
}

void WindowBackend::Dispatch(const SDL_Event& event)
{
    // Only noted here; the quit event still goes on to the listeners.
    if (event.type == SDL_QUIT) _quitRequested = true;
    if (TakeFullscreenShortcut(event)) return;
    // A listener may add or remove listeners while it runs.
    auto listeners = _listeners;
    // Walking the copy means a listener removed during this event may still get it, while one
    // added now first hears the next event.
    for (auto& [id, listener] : listeners) listener(event);
}

bool WindowBackend::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event);
    return !_quitRequested;
}

bool WindowBackend::WaitEvents(int timeoutMilliseconds)
{
    SDL_Event event;
    // Negative times become 0, since SDL takes -1 as a wait without end. The event that ends the
    // wait is already off the queue, so it is dispatched here before PollEvents drains the rest.
    if (SDL_WaitEventTimeout(&event, std::max(timeoutMilliseconds, 0))) Dispatch(event);
    return PollEvents();
}

bool WindowBackend::IsWindowVisible() const
{
    Uint32 flags = SDL_GetWindowFlags(_window);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

int WindowBackend::GetRefreshRate() const
{
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool WindowBackend::HasVsync() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(GetRenderer(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool WindowBackend::SetFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    Log::Warning(std::string(fullscreen ? "Full screen refused: " : "Leaving full screen refused: ") + SDL_GetError());
    return false;
}

bool WindowBackend::IsFullscreen() const
{
    // Either flag counts, so full screen is seen whichever mode set it; the state is read from SDL
    // rather than remembered.
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool WindowBackend::IsFullscreenShortcut(const SDL_KeyboardEvent& key)
{
    SDL_Scancode code = key.keysym.scancode;
    bool isEnter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return code == SDL_SCANCODE_F11 || (isEnter && (key.keysym.mod & KMOD_ALT));
}

bool WindowBackend::TakeFullscreenShortcut(const SDL_Event& event)
{
    if (!_fullscreenShortcuts || (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)) return false;
    SDL_Scancode code = event.key.keysym.scancode;
    auto held = std::find(_heldShortcutKeys.begin(), _heldShortcutKeys.end(), code);
    if (event.type == SDL_KEYUP) {
        // Matched by key alone, not by modifiers: after Alt+Enter, letting go of Alt first still
        // keeps Enter's release from the listeners. A release whose press was not taken passes on.
        if (held == _heldShortcutKeys.end()) return false;
        _heldShortcutKeys.erase(held);
        return true;
    }
    if (held != _heldShortcutKeys.end()) return true; // a repeat of the press
    // A repeat of a key held before Alt came down is no shortcut.
    if (event.key.repeat || !IsFullscreenShortcut(event.key)) return false;
    // The key is held even if the switch is refused, so its repeats do not try again.
    _heldShortcutKeys.push_back(code);
    SetFullscreen(!IsFullscreen());
    return true;
}

Vector2 WindowBackend::WindowToScreenPoint(float x, float y) const
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    PixelSize output = GetOutputSize();
    float sx = windowWidth > 0 ? static_cast<float>(output.width) / windowWidth : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(output.height) / windowHeight : 1.0f;
    // Scales window units to output pixels, then flips y. With a 1280x720 window and 2560x1440
    // output, (100, 50) gives (200, 1440 - 100) = (200, 1340).
    return {x * sx, output.height - y * sy};
}

void WindowBackend::BeginFrame()
{
    SDL_Renderer* renderer = GetRenderer();
    // Sets the target back to the window first, so the output size is not taken from a texture and
    // the early return below leaves drawing aimed at the window.
    SDL_SetRenderTarget(renderer, nullptr);
    PixelSize output = GetOutputSize();
    if (_software || !SDL_RenderTargetSupported(renderer) || output.width <= 0 || output.height <= 0) return;
    // Made on the first frame and again whenever the output size changes. If creation fails,
    // drawing goes straight to the window and the next frame tries again.
    if (!_frame || !(_frameSize == output)) {
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, output.width, output.height);
        _frameSize = output;
        // Without blending the copy replaces the window's pixels, whatever alpha the drawing left
        // in the frame.
        if (_frame) SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
    if (_frame) SDL_SetRenderTarget(renderer, _frame);
}

SDL_Surface* WindowBackend::GetSoftwareFrame() const { return _software ? SDL_GetWindowSurface(_window) : nullptr; }

void WindowBackend::Present()
{
    SDL_Renderer* renderer = GetRenderer();
    if (_frame) {
        // The window must be the target again before the copy, as a texture cannot be drawn into
        // itself.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

} // namespace engine
