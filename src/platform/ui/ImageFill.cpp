#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Mathf.h"

namespace engine {

namespace {

// The sweep of a radial fill: its centre, where it starts and which way it turns
// (+1 counter-clockwise), and how far a full fill goes, in degrees.
struct Fan {
    Vector2 centre;
    float start;
    float turn;
    float range;
};

Fan FanFor(const ScreenRect& r, ImageFillMethod method, int origin, bool clockwise)
{
    origin = std::clamp(origin, 0, 3);
    Vector2 min = r.Min();
    Vector2 max = r.Max();
    Vector2 mid = (min + max) * 0.5f;
    float turn = clockwise ? -1.0f : 1.0f;
    // For Radial90 and Radial180, `low` is the counter-clockwise-most edge of the sweep.
    switch (method) {
    case ImageFillMethod::Radial90: {
        const Vector2 corners[] = {min, {min.x, max.y}, max, {max.x, min.y}};
        const float low[] = {0.0f, -90.0f, 180.0f, 90.0f};
        return {corners[origin], clockwise ? low[origin] + 90.0f : low[origin], turn, 90.0f};
    }
    case ImageFillMethod::Radial180: {
        const Vector2 edges[] = {{mid.x, min.y}, {min.x, mid.y}, {mid.x, max.y}, {max.x, mid.y}};
        const float low[] = {0.0f, -90.0f, 180.0f, 90.0f};
        return {edges[origin], clockwise ? low[origin] + 180.0f : low[origin], turn, 180.0f};
    }
    default: {
        const float start[] = {-90.0f, 0.0f, 90.0f, 180.0f};
        return {mid, start[origin], turn, 360.0f};
    }
    }
}

// Where a ray from a point inside (or on the edge of) the rectangle leaves it.
Vector2 Exit(Vector2 from, float degrees, const ScreenRect& r)
{
    Vector2 d = Vector2::FromAngle(degrees);
    float t = std::numeric_limits<float>::max();
    constexpr float EPSILON = 1e-6f;
    if (d.x > EPSILON) t = std::min(t, (r.x + r.width - from.x) / d.x);
    if (d.x < -EPSILON) t = std::min(t, (r.x - from.x) / d.x);
    if (d.y > EPSILON) t = std::min(t, (r.y + r.height - from.y) / d.y);
    if (d.y < -EPSILON) t = std::min(t, (r.y - from.y) / d.y);
    return from + d * std::max(t, 0.0f);
}

} // namespace

ImageFill::Part ImageFill::Linear(const ScreenRect& r, ImageFillMethod method, int origin, float amount)
{
    float a = Mathf::Clamp01(amount);
    // Origin 1 fills from the right or top end.
    float offset = origin == 1 ? 1.0f - a : 0.0f;
    if (method == ImageFillMethod::Vertical)
        return {{r.x, r.y + r.height * offset, r.width, r.height * a}, {0.0f, offset, 1.0f, a}};
    return {{r.x + r.width * offset, r.y, r.width * a, r.height}, {offset, 0.0f, a, 1.0f}};
}

std::vector<CanvasVertex> ImageFill::Radial(const ScreenRect& r, ImageFillMethod method, int origin, float amount,
                                            bool clockwise)
{
    float a = Mathf::Clamp01(amount);
    if (a <= 0.0f || r.IsEmpty()) return {};
    Fan fan = FanFor(r, method, origin, clockwise);
    float sweep = fan.range * a;

    // The boundary points of the sweep, by how far along it they lie: both ends and every
    // corner in between (corners at the centre itself have no direction and are skipped).
    std::vector<std::pair<float, Vector2>> rim = {{0.0f, Exit(fan.centre, fan.start, r)},
                                                  {sweep, Exit(fan.centre, fan.start + fan.turn * sweep, r)}};
    const Vector2 corners[] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    constexpr float EPSILON = 1e-3f;
    for (Vector2 corner : corners) {
        Vector2 d = corner - fan.centre;
        if (d.SqrMagnitude() < EPSILON) continue;
        float along = Mathf::Repeat360(fan.turn * (std::atan2(d.y, d.x) * Mathf::Rad2Deg - fan.start));
        if (along > EPSILON && along < sweep - EPSILON) rim.emplace_back(along, corner);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    auto vertex = [&](Vector2 p) { return CanvasVertex{p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}}; };
    std::vector<CanvasVertex> triangles;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        triangles.push_back(vertex(fan.centre));
        triangles.push_back(vertex(rim[i].second));
        triangles.push_back(vertex(rim[i + 1].second));
    }
    return triangles;
}

} // namespace engine
