/*
 * Scalar helpers for clamping, blending and stepping, plus angle versions that work in degrees and
 * go the shorter way round.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference from one angle to another, in (-180, 180].
inline float DeltaAngle(float current, float target)
{
    // From 350 to 10 the remainder is -340, which the last fold turns into 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// Angle folded into [0, 360).
inline float Repeat360(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta)
{
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Steps towards current + d, not target, so that the wrap is crossed: from 350 to 10 by 15
    // gives 365, which is not folded back.
    return MoveTowards(current, current + d, maxDelta);
}
// Critically damped spring towards a target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

} // namespace engine::Mathf
