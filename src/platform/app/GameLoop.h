#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLineOptions.h"
#include "platform/app/FramePacer.h"
#include "platform/app/FrameWatchdog.h"
#include "platform/app/InputScript.h"
#include "platform/app/StateCheckpoints.h"
#include "platform/input/InputRecorder.h"

namespace engine {

class Runtime;
class RenderBackend;
class WindowBackend;

// Runs the program's frames: the clock (real, or virtual at 60 frames per second when
// headless, as fast as they go), audio, the window (paced, see FramePacer) or the
// offscreen surface, input, the queue of service results, the frame limit and the
// closing screenshot.
class GameLoop {
public:
    static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

    explicit GameLoop(const CommandLineOptions& options);
    ~GameLoop();

    // Sets up everything, lets the game start its first scene, then runs frames until the
    // player quits, the frame limit is reached or SIGTERM/SIGINT arrives; `finish` sees the
    // world after the last frame. Returns the process exit code: 0, 1 when the closing
    // screenshot or content the run needed failed, 128 + the signal when stopped.
    int Run(const std::function<void(Runtime&)>& startFirstScene, const std::function<void(Runtime&)>& finish = {});
    // What a recording notes of the world and its replay compares (see StateCheckpoints).
    void SetStateFingerprint(StateCheckpoints::Fingerprint fingerprint) { _checkpoints.SetFingerprint(std::move(fingerprint)); }

private:
    // Reads the --input script (its seed serves unless --seed is given) and picks the seed
    // a recording names; false when the script is bad.
    bool PrepareInput();
    bool StartRecording(Runtime& runtime);
    bool RunOneFrame(Runtime& runtime);
    // A window's round before its frame: events, and the pacer's say; false when no frame
    // is to run now.
    bool PrepareWindowFrame(Runtime& runtime, WindowBackend& window);
    void ShowDataFolderNotice(WindowBackend& window);
    // Logs what drawing cost per frame over the run.
    void LogDrawing(Runtime& runtime) const;
    // After the last frame: the recording, the drawing figures, `finish`, the closing
    // screenshot; returns the exit code.
    int EndRun();
    // Writes the closing screenshot; false when it could not be written.
    bool FinishRun(Runtime& runtime);

    CommandLineOptions _options;
    std::unique_ptr<Runtime> _runtime;
    std::function<void(Runtime&)> _finish;
    int _exitCode = 0;
    std::shared_ptr<RenderBackend> _backend;
    int64_t _framesRun = 0;
    std::vector<InputScriptEvent> _replay;
    size_t _nextReplay = 0;
    InputRecorder _recorder;
    StateCheckpoints _checkpoints;
    std::unique_ptr<FrameWatchdog> _watchdog;
    FramePacer _pacer;
    // The window showed again or changed size while no frames ran: show the picture anew.
    bool _exposed = false;
    // What the window's title says about a data folder held by another copy of the game.
    std::string _shownNotice;
};

} // namespace engine
