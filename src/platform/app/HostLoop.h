#pragma once
#include <functional>

namespace engine {

// Who calls the frames: a loop of our own on the desktop, the browser's frame callback in
// a page (a page must not block, or nothing draws and no input arrives).
class HostLoop {
public:
    // Calls `frame` until it returns false. In a page the call does not come back: the
    // caller's locals stay alive for the frames.
    static void Run(std::function<bool()> frame);
    // True where the host paces the frames itself, so the loop neither sleeps nor waits.
    static bool PacesFrames();
};

} // namespace engine
