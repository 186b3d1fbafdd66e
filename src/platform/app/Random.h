#pragma once
#include <cstdint>

namespace engine {

// The game's one random generator (xoshiro128**). Its sequence depends only on the seed,
// so a headless run with a given seed replays exactly on every machine and library.
class Random {
public:
    static void InitState(uint32_t seed);
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1].
    static float Value();
    // A summary of the state, without drawing: two runs that drew the same from the same
    // seed agree on it.
    static uint32_t StateFingerprint();

private:
    static uint32_t Next();
};

} // namespace engine
