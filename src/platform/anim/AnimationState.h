#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace engine {

// Calls the named operation on the components of the animator's object when playback
// passes its time.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    std::string argument;
};

// One named clip of an animation controller.
struct AnimationState {
    std::string name;
    // Seconds of one pass at speed 1.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    // The state that follows a state that does not loop once it has ended; empty: it
    // stays on its last frame.
    std::string next;
    std::vector<AnimationTrack> tracks;
    // Sorted by time.
    std::vector<AnimationEvent> events;
};

} // namespace engine
