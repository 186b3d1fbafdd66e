#include "platform/assets/ContentPackages.h"

namespace engine {

bool ContentPackages::IsAvailable(const std::string&) { return true; }

void ContentPackages::Request(const std::string&) {}

} // namespace engine
