#include "platform/app/HostLoop.h"

#include <emscripten.h>

namespace engine {

namespace {
std::function<bool()> staticFrame;

// A page cannot close itself: when the game quits, the page says so instead.
void Step()
{
    if (staticFrame()) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module['onGameEnded']) Module['onGameEnded']();
    });
}
} // namespace

void HostLoop::Run(std::function<bool()> frame)
{
    staticFrame = std::move(frame);
    // 0: the browser's own frame rate; true: the caller's stack is kept, not returned to.
    emscripten_set_main_loop(Step, 0, true);
}

bool HostLoop::PacesFrames() { return true; }

} // namespace engine
