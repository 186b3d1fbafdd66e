#pragma once
#include <string>

namespace engine {
class Runtime;
}

// One line that tells two sessions apart where the player would see a difference: the
// scene and level, the vehicle's place and health, the awards and points, where the
// random sequence stands, and the saved file. A replay of a recording ends with the same line as the session it recorded.
class SessionDigest {
public:
    static std::string Describe(const engine::Runtime& runtime);
};
