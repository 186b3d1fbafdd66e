#pragma once
#include <functional>

namespace engine {

// Who calls the frames: a loop of our own on the desktop, the browser's frame callback in
// a page (a page must not block, or nothing draws and no input arrives).
class HostLoop {
public:
    // Calls `frame` until it returns false, then `after`. In a page the call does not come
    // back and its callers' stack frames are given up: the two may reach only what lives
    // elsewhere.
    static void Run(std::function<bool()> frame, std::function<void()> after);
    // True where the host paces the frames itself, so the loop neither sleeps nor waits.
    static bool PacesFrames();
};

} // namespace engine
