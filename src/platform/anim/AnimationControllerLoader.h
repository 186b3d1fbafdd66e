#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationController.h"

namespace engine {

// Reads animation files (JSON, resource kind "animation", see content/Animations/README.md)
// strictly: unknown members, wrong types, times outside a clip, unknown state names and
// oversized lists are DataErrors naming the file and the field.
class AnimationControllerLoader {
public:
    static constexpr size_t MAX_STATES = 256;
    static constexpr size_t MAX_TRACKS = 256;
    static constexpr size_t MAX_KEYS = 4096;
    static constexpr size_t MAX_EVENTS = 256;
    static constexpr size_t MAX_PARAMETERS = 64;
    static constexpr size_t MAX_TRANSITIONS = 256;
    static constexpr float MAX_LENGTH = 3600.0f;
    static constexpr float MAX_SPEED = 100.0f;

    // Throws DataError.
    static std::shared_ptr<AnimationController> Parse(std::string_view text, const std::string& file);
    // Loaded once per path; null when there is no such file; a malformed file is logged
    // as an error and gives null.
    static std::shared_ptr<const AnimationController> Load(std::string_view resourcePath);
    static void ClearCache();
};

} // namespace engine
