#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationState.h"

namespace engine {

// Switches to `to` while the integer parameter equals the value, from `from` (or from any
// other state when `from` is empty).
struct AnimationTransition {
    std::string from;
    std::string parameter;
    int equals = 0;
    std::string to;
};

// The states, integer parameters and transitions that an animator plays; read from an
// animation file and shared by every animator that names it.
struct AnimationController {
    std::string path;
    std::vector<AnimationState> states;
    // Names with their starting values, in file order.
    std::vector<std::pair<std::string, int>> parameters;
    std::vector<AnimationTransition> transitions;
    size_t defaultState = 0;

    const AnimationState* FindState(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
};

} // namespace engine
