#pragma once
#include "platform/scene/Component.h"

// A decorative spinner: turns its object at a steady rate of game time, so it stands still
// while the game is frozen.
class FortuneWheelScript : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 50.0f;

    void Update() override;
};
