/*
 * Plain value type for plane arithmetic, with operators working per component and angles given in
 * degrees, counter-clockwise. The trigonometric helpers convert to radians internally.
 */
#pragma once
#include <cmath>

namespace engine {

// A point or direction in the plane of the screen (world units).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, without tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the root; compare it with a squared distance.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // Lengths up to 1e-5 give the zero vector, which avoids dividing by a tiny or zero length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // Clamping keeps the result between a and b.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returns the target itself when it is within reach, so a step never overshoots. The zero
        // test matters for a negative step, where the division below would otherwise be by zero.
        // From (0, 0) to (3, 4) with step 2, the length is 5 and the result (1.2, 1.6).
        if (m <= maxDistanceDelta || m == 0.0f) return target;
        return current + d / m * maxDistanceDelta;
    }
    // Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vector2 a, Vector2 b)
    {
        // Cross and dot product grow alike with the lengths, so the inputs need not be normalized.
        // From (1, 0) to (0, 1) gives 90, the reverse -90.
        return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * 57.29577951308232f;
    }
    static Vector2 FromAngle(float degrees)
    {
        float r = degrees * 0.017453292519943295f;
        return {std::cos(r), std::sin(r)};
    }
    // Rotates counter-clockwise by the given degrees.
    Vector2 Rotated(float degrees) const
    {
        float r = degrees * 0.017453292519943295f;
        float c = std::cos(r);
        float s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
