#pragma once

#include <string>

namespace engine {

// The current time in UTC as 20270103T215900Z: sorts as it reads, and is safe in a file name.
std::string UtcStamp();

} // namespace engine
