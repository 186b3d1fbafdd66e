#pragma once
#include <optional>
#include <vector>

#include "platform/scene/Vector2.h"

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

// The random player's picture of a level: which cells of the ground between the camera
// limits the vehicle fits into (clear of every solid collider's bounds but its own),
// sampled once per level, and the shortest open way across them, so that it drives round rivers and walls
// towards an award or the finish. Building and asking only read the colliders.
class MonkeyMap {
public:
    static constexpr float CELL = 0.5f;
    static constexpr float CLEARANCE = 0.45f;
    // The camera limits lie inside the walls around a level.
    static constexpr float MARGIN = 2.0f;
    static constexpr int MAX_CELLS = 400 * 400;

    // False when the level has no camera limits (or an absurd size).
    bool Build(const engine::Runtime& runtime, const engine::GameObject& vehicle);
    // A point a few cells along the shortest open way from `from` to `to`; empty when
    // there is none.
    std::optional<engine::Vector2> NextWaypoint(engine::Vector2 from, engine::Vector2 to) const;

private:
    // Closes the cells a box in world units reaches into.
    void Close(engine::Vector2 low, engine::Vector2 high);
    int CellAt(engine::Vector2 point) const;
    engine::Vector2 CentreOf(int cell) const;
    // The open cell nearest to `cell` (itself when open); -1 when none is.
    int NearestOpen(int cell) const;

    engine::Vector2 _origin;
    int _width = 0;
    int _height = 0;
    std::vector<bool> _open;
};
