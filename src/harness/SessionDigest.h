#pragma once
#include <cstdint>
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
    // Every object of the game (the monkey, which only plays it, left out): its name,
    // whether it is active, its place and turn; with the points, the vehicle's health and
    // the random sequence. Cheap enough for once a second.
    static uint64_t Fingerprint(const engine::Runtime& runtime);
};
