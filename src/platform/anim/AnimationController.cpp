/*
 * Looks up states and parameters by exact name, with linear searches.
 */
#include "platform/anim/AnimationController.h"

#include <algorithm>

namespace engine {

const AnimationState* AnimationController::FindState(std::string_view name) const
{
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimationState& s) { return s.name == name; });
    // The pointer leads into the states vector, so adding a state can leave it dangling.
    return it == states.end() ? nullptr : &*it;
}

bool AnimationController::HasParameter(std::string_view name) const
{
    return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
}

} // namespace engine
