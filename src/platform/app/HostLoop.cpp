/*
 * Runs frames back to back until one returns false, then `after`.
 */
#include "platform/app/HostLoop.h"

namespace engine {

void HostLoop::Run(std::function<bool()> frame, std::function<void()> after)
{
    while (frame()) {
    }
    after();
}

bool HostLoop::PacesFrames() { return false; }

} // namespace engine
