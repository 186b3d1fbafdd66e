/*
 * Runs one session from the parsed options to the exit code. Run settles the seed and the replay,
 * applies the setup, builds the runtime and a window or offscreen backend, starts the first scene
 * and then hands HostLoop two functions: RunOneFrame, which answers false to stop, and EndRun,
 * which closes the recording, saves the screenshot and picks the code. What the frames need lives
 * in members, and the count of frames run ties together replay, recording, checkpoints and the
 * frame limit.
 */
#include "platform/app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/app/AppSetup.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/HostLoop.h"
#include "platform/app/Log.h"
#include "platform/app/InputScript.h"
#include "platform/app/StopSignals.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Runtime.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/time/RealClock.h"
#include "platform/time/VirtualClock.h"

namespace engine {

GameLoop::GameLoop(const CommandLineOptions& options) : _options(options) {}

// The runtime goes first, while the backend given to its render system and the audio device still
// exist.
GameLoop::~GameLoop()
{
    _runtime.reset();
    _backend.reset();
    AudioDevice::Close();
}

// Returns 2 when the input script or the recording target is refused and 1 when the screen cannot
// be opened, both before any scene starts; otherwise the code comes from EndRun.
int GameLoop::Run(const std::function<void(Runtime&)>& startFirstScene, const std::function<void(Runtime&)>& finish)
{
    // Must come before the setup: the script may supply the seed, or a recording may need one
    // drawn, and AppSetup seeds the generator from the same options.
    if (!PrepareInput()) return 2;
    AppSetup::Apply(_options);
    const StopSignals stopSignals;
    // The flag is static, so a failure from an earlier run in this process would otherwise count
    // against this one.
    Application::ClearRunFailure();
    std::unique_ptr<Clock> clock;
    if (_options.headless) clock = std::make_unique<VirtualClock>(HEADLESS_FRAME_SECONDS);
    else clock = std::make_unique<RealClock>();
    // Held by the loop, not on this function's stack, which a page's frames outlive.
    _runtime = std::make_unique<Runtime>(std::move(clock));
    Runtime& runtime = *_runtime;

    AudioDevice::Open({_options.headless, [] { return Time::RealtimeSinceStartup(); }});
    // Needs the runtime, whose input system is observed, and the applied setup, because the target
    // is checked against the data folder in use.
    if (!StartRecording(runtime)) return 2;
    InputSystem::ConfigureSdlHints();
    try {
        if (_options.headless) {
            _backend = std::make_shared<OffscreenBackend>(_options.width, _options.height);
        } else {
            WindowSettings settings;
            settings.width = _options.width;
            settings.height = _options.height;
            auto window = std::make_shared<WindowBackend>(settings);
            window->AddEventListener([&runtime](const SDL_Event& e) { runtime.GetSystem<InputSystem>().HandleEvent(e); });
            // Takes the window as a plain pointer: a shared one, kept in the window's own
            // listener, would stop the window from ever being freed.
            window->AddEventListener([this, w = window.get()](const SDL_Event& e) {
                if (e.type != SDL_WINDOWEVENT) return;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                // Not every window manager takes the focus from a minimised window.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Application::SetFocused(false);
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _exposed = true;
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) _pacer.SetRefreshRate(w->GetRefreshRate(), w->HasVsync());
            });
            // With vsync the pacer allows a tenth more than the display's rate: 60 Hz gives 1/66
            // s, about 15.2 ms a frame, against 16.7 ms without it. The listener above repeats
            // this when the window moves to another display.
            _pacer.SetRefreshRate(window->GetRefreshRate(), window->HasVsync());
            _backend = window;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot open the screen: ") + e.what());
        return 1;
    }
    runtime.GetSystem<RenderSystem>().SetBackend(_backend);
    // Nobody looks at a headless frame unless it is the screenshot.
    runtime.GetSystem<RenderSystem>().SetDrawOnRequestOnly(_options.headless);
    // As on a phone, nothing plays while the game is not in front.
    Application::SetFocusChangedHandler([&runtime](bool focused) {
        AudioDevice::SetPaused(!focused);
        runtime.BroadcastApplicationFocus(focused);
    });

    startFirstScene(runtime);
    // Made even when the limit is 0 and nothing is watched, because RunOneFrame uses it without a
    // check.
    _watchdog = std::make_unique<FrameWatchdog>(_options.frameWatchdogSeconds);
    _finish = finish;
    // In a page the frames outlive this call's stack: they reach only members.
    HostLoop::Run([this] { return RunOneFrame(*_runtime); }, [this] { _exitCode = EndRun(); });
    return _exitCode;
}

int GameLoop::EndRun()
{
    Runtime& runtime = *_runtime;
    _watchdog.reset();
    _recorder.Close(_framesRun);
    LogDrawing(runtime);
    // The observer writes into the recorder that was just closed, so later events must not reach
    // it.
    runtime.GetSystem<InputSystem>().SetQueueObserver({});
    if (_finish) _finish(runtime);
    // Done before the signal is looked at, so a stopped run still saves its screenshot.
    const bool finished = FinishRun(runtime);
    // The handler refers to the runtime, while the place that stores it is static and outlives
    // this object.
    Application::SetFocusChangedHandler({});
    if (const int signal = StopSignals::Received()) {
        Log::Message("Stopped by signal " + std::to_string(signal));
        // The shell's convention: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143. A signal takes
        // precedence over the game's own code and over failures.
        return 128 + signal;
    }
    // Only a non-zero code decides here. Quit(0) falls through, so a run that reported a failure
    // still ends with 1.
    if (const int code = Application::ExitCode()) return code;
    return finished && !Application::HasRunFailed() ? 0 : 1;
}

bool GameLoop::PrepareInput()
{
    if (!_options.input.empty()) {
        InputScript::Result script = InputScript::Load(_options.input);
        if (!script.Ok()) {
            Log::Error("Input script not read: " + script.error);
            return false;
        }
        // RunOneFrame walks this list by index and stops at the first event of a later frame, so
        // the events are expected in frame order.
        _replay = std::move(script.events);
        // With another seed it is another session, whose states are not the recording's.
        if (!_options.seed || _options.seed == script.seed) _checkpoints.Expect(std::move(script.checkpoints));
        // A given seed wins: with 7 given and 5 in the script, the run uses 7 and replays the
        // events, but no checkpoints are expected.
        if (!_options.seed) _options.seed = script.seed;
    }
    // A recording must name its seed to replay.
    if (!_options.record.empty() && !_options.seed) _options.seed = std::random_device{}();
    return true;
}

namespace {
// Compares whole path components, so /data/game contains /data/game/a.txt but not
// /data/game2/a.txt. The folder itself does not count as inside. Both paths should be canonical,
// since ".." and links are not resolved here.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && rest != file.end();
}

// A recording never replaces what the run itself reads: the player's data folder, or the
// script that is replayed, or the log; empty when the target is free.
std::string ForbiddenRecordTarget(const CommandLineOptions& options)
{
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::weakly_canonical(options.record, ec);
    const std::filesystem::path data = std::filesystem::weakly_canonical(Application::PersistentDataPath(), ec);
    if (!ec && Inside(data, target)) return "it is in the game's data folder";
    const std::pair<const std::filesystem::path*, const char*> inputs[] = {{&options.input, "--input"}, {&options.log, "--log"}};
    for (const auto& [other, option] : inputs) {
        // Two tests, as each misses a case: equivalent knows one file under two names, hard links
        // included, but needs files that exist, while the canonical spelling also works for a
        // target not yet created.
        if (!other->empty() && (std::filesystem::equivalent(options.record, *other, ec) ||
                                   target == std::filesystem::weakly_canonical(*other, ec)))
            return std::string("it is the ") + option + " file";
    }
    return "";
}
} // namespace

bool GameLoop::StartRecording(Runtime& runtime)
{
    if (_options.record.empty()) return true;
    std::string error = ForbiddenRecordTarget(_options);
    // The seed can be read without a check, because PrepareInput drew one if a recording was asked
    // for without it.
    if (!error.empty() || !_recorder.Open(_options.record, *_options.seed, &error)) {
        Log::Error("Cannot record into " + _options.record.string() + ": " + error);
        return false;
    }
    InputSystem& input = runtime.GetSystem<InputSystem>();
    // The screen height is read at each event, not once, so a resized window is recorded with the
    // height it has then. EndRun takes the observer away again.
    input.SetQueueObserver([this, &input](const InputEvent& event, int64_t frame) {
        _recorder.Record(event, frame, input.GetScreen().height);
    });
    _checkpoints.RecordInto(_recorder);
    Log::Message("Recording the input into " + _options.record.string());
    return true;
}

namespace {
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

// Returns true when a frame should run now. Otherwise it spends the idle time itself, unless the
// host paces the frames, where waiting here would hold up the host.
bool GameLoop::PrepareWindowFrame(Runtime& runtime, WindowBackend& window)
{
    FramePacer::WindowState state;
    state.visible = window.IsWindowVisible();
    state.focused = Application::IsFocused();
    // Only a time scale of exactly 0 is a pause; slow motion keeps drawing out of focus.
    state.paused = runtime.GetTimeState().timeScale == 0.0f;
    if (_pacer.Decide(SteadySeconds(), state) == FramePacer::Action::RunFrame) return true;
    if (HostLoop::PacesFrames()) return false;
    _exposed = false;
    // Waits 100 ms at most, so that an idle window still gets back to the stop signal check about
    // ten times a second.
    window.WaitEvents(static_cast<int>(FramePacer::IDLE_WAIT_SECONDS * 1000));
    // Nothing has changed behind the window: what it shows again is the last picture.
    if (_exposed && window.IsWindowVisible()) runtime.GetSystem<RenderSystem>().DrawNow();
    return false;
}

void GameLoop::LogDrawing(Runtime& runtime) const
{
    const RenderSystem& render = runtime.GetSystem<RenderSystem>();
    const int64_t frames = render.GetFramesDrawn();
    // Also keeps the averages below from dividing by zero when nothing was drawn.
    if (frames <= 0 || !_backend) return;
    // Zeroed, so that the name stays null if SDL cannot describe the renderer, and the text then
    // says "unknown".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_backend->GetRenderer(), &info);
    const DrawStats& last = render.GetLastDrawStats();
    const DrawStats& total = render.GetTotalDrawStats();
    auto average = [frames](int64_t sum) { return static_cast<double>(sum) / static_cast<double>(frames); };
    char text[320];
    std::snprintf(text, sizeof text,
                  "Drawing (%s renderer): %.1f sprites, %.1f draw calls, %.1f texture switches per frame over %lld frames; "
                  "the last frame %lld, %lld, %lld",
                  info.name ? info.name : "unknown", average(total.sprites), average(total.drawCalls),
                  average(total.textureSwitches), static_cast<long long>(frames), static_cast<long long>(last.sprites),
                  static_cast<long long>(last.drawCalls), static_cast<long long>(last.textureSwitches));
    Log::Message(text);
}

void GameLoop::ShowDataFolderNotice(WindowBackend& window)
{
    std::string notice = DataFolderLock::RefusalNotice();
    // Reached after each window frame, so the title is set only when the notice changes: once when
    // saving is refused and once more, back to the plain name, when the folder is taken.
    if (notice == _shownNotice) return;
    _shownNotice = std::move(notice);
    const std::string title = std::string(Application::ProductName()) + (_shownNotice.empty() ? "" : " - " + _shownNotice);
    SDL_SetWindowTitle(window.GetWindow(), title.c_str());
}

// True asks for another call, not that a frame ran: an idle pass returns true before the counter
// moves, so replay, recording and the frame limit count only frames that really ran.
bool GameLoop::RunOneFrame(Runtime& runtime)
{
    if (StopSignals::Received()) return false;
    // Null in a headless run, which then skips the events, the pacing and the title.
    auto* window = dynamic_cast<WindowBackend*>(_backend.get());
    if (window) {
        if (!window->PollEvents()) return false;
        if (!PrepareWindowFrame(runtime, *window)) return !window->IsQuitRequested();
    }
    MainThreadQueue::RunDue(Time::RealtimeSinceStartup());
    // Replayed events of a frame arrive before it, as the window's would.
    InputSystem& input = runtime.GetSystem<InputSystem>();
    while (_nextReplay < _replay.size() && _replay[_nextReplay].frame <= _framesRun) input.Inject(_replay[_nextReplay++]);
    // With a limit of 300 this holds when 299 frames have run, just before the last one. A
    // headless run draws only on request, so the screenshot's frame has to be asked for.
    if (!_options.screenshot.empty() && _options.frames && _framesRun + 1 == *_options.frames)
        runtime.GetSystem<RenderSystem>().RequestDraw();
    // Only the runtime's frame is timed; waiting for events and the pacing sleep would otherwise
    // count towards the hang limit.
    _watchdog->FrameStarted(_framesRun);
    runtime.Frame();
    _watchdog->FrameEnded();
    // Gets the index of the frame just run, counted from 0, so it must come before the increment.
    _checkpoints.AfterFrame(runtime, _framesRun);
    ++_framesRun;
    if (window) ShowDataFolderNotice(*window);
    // Headless runs do not sleep and go as fast as they can; where the host paces the frames, it
    // does the waiting.
    if (window && !HostLoop::PacesFrames()) std::this_thread::sleep_for(std::chrono::duration<double>(_pacer.SecondsToNextFrame(SteadySeconds())));
    // A failure stops only a headless run early. A window stays open for the player, and EndRun
    // still turns the failure into code 1.
    if (Application::IsQuitRequested() || (_options.headless && Application::HasRunFailed())) return false;
    return !_options.frames || _framesRun < *_options.frames;
}

// Returns false only when a screenshot was asked for and could not be written, which makes EndRun
// answer 1 unless a signal or an exit code decides first.
bool GameLoop::FinishRun(Runtime& runtime)
{
    if (_options.screenshot.empty()) return true;
    // A run that quit of its own accord has not drawn its last frame.
    RenderSystem& render = runtime.GetSystem<RenderSystem>();
    if (!render.IsPictureCurrent()) render.DrawNow();
    std::string error;
    if (!_backend->SaveScreenshot(_options.screenshot, &error)) {
        Log::Error("Screenshot not written to " + _options.screenshot.string() + ": " + error);
        return false;
    }
    Log::Message("Screenshot written to " + _options.screenshot.string());
    return true;
}

} // namespace engine
