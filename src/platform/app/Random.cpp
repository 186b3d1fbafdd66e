#include "platform/app/Random.h"

#include <algorithm>

namespace engine {

namespace {
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix32 spreads a small seed over the whole state, which must never be all zero.
uint32_t SplitMix(uint32_t& x)
{
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
} // namespace

void Random::InitState(uint32_t seed)
{
    uint32_t x = seed;
    for (uint32_t& s : state) s = SplitMix(x);
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::StateFingerprint() { return state[0] ^ Rotl(state[1], 8) ^ Rotl(state[2], 16) ^ Rotl(state[3], 24); }

uint32_t Random::Next()
{
    const uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely whatever the span.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Rounding may step past a bound when the draw is 1; keep the result inside.
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

} // namespace engine
