#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Vector2.h"

namespace engine {

// Splits a simple polygon into convex pieces of at most MAX_PIECE_VERTICES, each wound
// counter-clockwise: ear clipping, then merging neighbours while the union stays convex.
class ConvexDecomposition {
public:
    static constexpr size_t MAX_POINTS = 256;
    static constexpr size_t MAX_PIECE_VERTICES = 8;
    static constexpr float MAX_COORDINATE = 1e5f;

    struct Result {
        std::vector<std::vector<Vector2>> pieces;
        // Why the outline was refused; empty on success.
        std::string error;
    };

    static Result Decompose(const std::vector<Vector2>& outline);
};

} // namespace engine
