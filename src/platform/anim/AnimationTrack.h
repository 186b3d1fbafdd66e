#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Rect.h"

namespace engine {

enum class TrackProperty { Position, Rotation, Scale, Color, Alpha, Sprite, Active };

// The keys of one animated property of one object. Numbers are interpolated linearly
// between keys and held before the first and after the last; sprites and activation
// switch at their keys.
struct AnimationTrack {
    // Slash-separated path of child names from the animator's object; empty for itself.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<float> times;
    // Numeric keys: x, y for position and scale; the angle, alpha or 0/1 in the first
    // element; r, g, b, a for colour.
    std::vector<std::array<float, 4>> values;
    // Resource paths of sprite keys.
    std::vector<std::string> sprites;

    bool IsStepped() const { return property == TrackProperty::Sprite || property == TrackProperty::Active; }
    std::array<float, 4> Sample(float time) const;
    // The key in force at the time: the last one at or before it, else the first.
    size_t StepIndex(float time) const;

    // Of a sprite track: the area every key's sprite covers, when they all cover the same
    // one (so that swapping them never changes what the view can see); worked out once.
    mutable std::optional<std::optional<Rect>> sharedSpriteRect;
};

} // namespace engine
