/*
 * Turns one polygon outline into convex, counter-clockwise pieces, or gives a reason for refusing
 * it. Decompose checks the points, cleans the ring, tests it for self-contact and area and fixes
 * its winding; the helpers that cut and merge rely on those steps having run in that order. A
 * small ring that is already convex passes through whole, and others are cut into triangles that
 * are then merged greedily. Pieces are lists of indices into the cleaned ring, so neighbours share
 * exact vertices, and the double arithmetic is narrowed to float only in the output.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

struct Point {
    double x;
    double y;
};

// Twice the signed area of the triangle o, a, b: positive when it turns left.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

constexpr double WELD_DISTANCE = 1e-4;
constexpr double MIN_AREA = 1e-6;
// Turns flatter than this (sine of the angle) count as straight.
constexpr double STRAIGHT = 1e-9;

double SignedArea(const std::vector<Point>& ring)
{
    // Shoelace sum. The square (0,0), (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, so the area is
    // 4; the same points clockwise give -4.
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5;
}

// Drops repeated points and points on a straight line (spikes included) until none is left.
void Clean(std::vector<Point>& ring)
{
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        // After an erase i stays put, because the next point has slid into its slot. The point
        // before it has a new neighbour too, which the next pass of the outer loop checks.
        for (size_t i = 0; i < ring.size() && ring.size() >= 3;) {
            const Point& a = ring[(i + ring.size() - 1) % ring.size()];
            const Point& b = ring[i];
            const Point& c = ring[(i + 1) % ring.size()];
            double ab = Distance(a, b);
            double bc = Distance(b, c);
            // The cross product is ab * bc * sine of the turn, so this compares the sine whatever
            // the edge lengths. With a = (0,0), b = (5,0), c = (2,0) it is 0, and the spike b
            // goes.
            if (ab < WELD_DISTANCE || std::fabs(Cross(a, b, c)) <= STRAIGHT * ab * bc) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

bool Within(double a, double b, double v) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Only a bounding box test: it means "on the segment" just for a p already known to lie on the
// line through a and b.
bool OnSegment(Point a, Point b, Point p) { return Within(a.x, b.x, p.x) && Within(a.y, b.y, p.y); }

bool SegmentsTouch(Point a, Point b, Point c, Point d)
{
    // Each value tells on which side of one segment an end of the other lies. A proper crossing
    // needs opposite sides both ways; a zero is an end on the other's line, which counts as
    // touching if it also lies within that segment.
    double d1 = Cross(c, d, a);
    double d2 = Cross(c, d, b);
    double d3 = Cross(a, b, c);
    double d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

bool IsSimple(const std::vector<Point>& ring)
{
    size_t n = ring.size();
    // Edge i is compared from edge i + 2 on, since consecutive edges share a vertex and would
    // count as touching.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsTouch(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return false;
        }
    return true;
}

bool IsConvex(const std::vector<Point>& points, const std::vector<int>& ring)
{
    size_t n = ring.size();
    // Expects a counter-clockwise ring. A zero turn passes, so a merged piece may keep a vertex in
    // the middle of a straight side.
    for (size_t i = 0; i < n; ++i)
        if (Cross(points[ring[i]], points[ring[(i + 1) % n]], points[ring[(i + 2) % n]]) < 0.0) return false;
    return true;
}

bool InTriangle(Point p, Point a, Point b, Point c)
{
    // Holds for a counter-clockwise triangle only. Points on its border count as inside, so a
    // vertex that merely touches a candidate ear blocks it.
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Counter-clockwise triangles by ear clipping; empty when no ear can be found.
std::vector<std::vector<int>> Triangulate(const std::vector<Point>& points)
{
    std::vector<int> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        // Clips the first ear found and starts over on the shorter ring. A ring of n points gives
        // n - 2 triangles, the last being the three indices left over.
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = ring[(k + m - 1) % m];
            int i1 = ring[k];
            int i2 = ring[(k + 1) % m];
            if (Cross(points[i0], points[i1], points[i2]) <= 0.0) continue;
            bool blocked = false;
            for (int j : ring)
                if (j != i0 && j != i1 && j != i2 && InTriangle(points[j], points[i0], points[i1], points[i2])) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            triangles.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return {};
    }
    triangles.push_back(ring);
    return triangles;
}

// The union of two pieces sharing the edge u-v (u then v in a, v then u in b), or empty.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b)
{
    // With a = {0,1,2} and b = {0,2,3} the shared edge is u = 2, v = 0: a contributes 0, 1, 2 and
    // b adds 3, giving {0,1,2,3}.
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i];
        int v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            std::vector<int> joined;
            for (size_t k = 0; k < a.size(); ++k) joined.push_back(a[(i + 1 + k) % a.size()]); // v ... u
            for (size_t k = 2; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);    // after u ... before v
            return joined;
        }
    }
    return {};
}

void MergeConvex(const std::vector<Point>& points, std::vector<std::vector<int>>& pieces)
{
    bool merged = true;
    // One merge can make an earlier pair joinable, so the scan restarts after each. Every merge
    // removes a piece, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a)
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                // The shared edge's two vertices are counted in both pieces: two triangles make 3
                // + 3 - 2 = 4.
                if (pieces[a].size() + pieces[b].size() - 2 > ConvexDecomposition::MAX_PIECE_VERTICES) continue;
                std::vector<int> joined = Join(pieces[a], pieces[b]);
                if (joined.empty() || !IsConvex(points, joined)) continue;
                pieces[a] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
                merged = true;
            }
    }
}

} // namespace

ConvexDecomposition::Result ConvexDecomposition::Decompose(const std::vector<Vector2>& outline)
{
    Result result;
    if (outline.size() < 3) {
        result.error = "needs at least 3 points";
        return result;
    }
    if (outline.size() > MAX_POINTS) {
        result.error = "has more than " + std::to_string(MAX_POINTS) + " points";
        return result;
    }
    std::vector<Point> ring;
    for (const Vector2& v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > MAX_COORDINATE ||
            std::fabs(v.y) > MAX_COORDINATE) {
            result.error = "has a point that is not a finite number within range";
            return result;
        }
        ring.push_back({v.x, v.y});
    }
    // Must come before IsSimple, which would take repeated points and spikes for self-contact.
    // Fewer than three points left over end up as "has no area".
    Clean(ring);
    if (ring.size() >= 3 && !IsSimple(ring)) {
        result.error = "crosses or touches itself";
        return result;
    }
    double area = ring.size() >= 3 ? SignedArea(ring) : 0.0;
    if (std::fabs(area) < MIN_AREA) {
        result.error = "has no area";
        return result;
    }
    // The ear, triangle and convexity tests all take a left turn as convex, so a clockwise ring
    // has to be turned round first.
    if (area < 0.0) std::reverse(ring.begin(), ring.end());
    std::vector<int> whole(ring.size());
    std::iota(whole.begin(), whole.end(), 0);
    std::vector<std::vector<int>> pieces;
    if (ring.size() <= MAX_PIECE_VERTICES && IsConvex(ring, whole)) {
        pieces.push_back(whole);
    } else {
        pieces = Triangulate(ring);
        if (pieces.empty()) {
            result.error = "could not be split into convex pieces";
            return result;
        }
        MergeConvex(ring, pieces);
    }
    for (const auto& piece : pieces) {
        std::vector<Vector2>& out = result.pieces.emplace_back();
        for (int i : piece) out.push_back({static_cast<float>(ring[i].x), static_cast<float>(ring[i].y)});
    }
    return result;
}

} // namespace engine
