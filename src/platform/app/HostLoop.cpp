#include "platform/app/HostLoop.h"

namespace engine {

void HostLoop::Run(std::function<bool()> frame)
{
    while (frame()) {
    }
}

bool HostLoop::PacesFrames() { return false; }

} // namespace engine
