#include "platform/app/ProcessLauncher.h"

namespace engine {

// A page runs no programs of the machine; its services use the browser instead.
std::string ProcessLauncher::Launch(const std::vector<std::string>&) { return "a page cannot start programs"; }

} // namespace engine
