#include "platform/app/HostLoop.h"

#include <emscripten.h>

namespace engine {

namespace {
std::function<bool()> staticFrame;
std::function<void()> staticAfter;

// A page cannot close itself: when the game quits, the page says so instead.
void Step()
{
    static bool drawn = false;
    if (staticFrame()) {
        // The page holds back what the first frame does not need until it has been drawn.
        if (!drawn) EM_ASM({
                if (Module['onFirstFrame']) Module['onFirstFrame']();
            });
        drawn = true;
        return;
    }
    emscripten_cancel_main_loop();
    staticAfter();
    EM_ASM({
        if (Module['onGameEnded']) Module['onGameEnded']();
    });
}
} // namespace

void HostLoop::Run(std::function<bool()> frame, std::function<void()> after)
{
    staticFrame = std::move(frame);
    staticAfter = std::move(after);
    // 0: the browser's own frame rate; true: no return, so that main's locals live on.
    emscripten_set_main_loop(Step, 0, true);
}

bool HostLoop::PacesFrames() { return true; }

} // namespace engine
