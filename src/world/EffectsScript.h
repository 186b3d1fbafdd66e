#pragma once
#include "platform/scene/Component.h"

// An effect group (a smoke or fire source): shows its hidden children one after another at
// a fixed pace. Each child hides itself at the end of its animation, so the group cycles.
class EffectsScript : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    // Above the delay from the start, so the first child shows in the first frame.
    float _counter = 0.2f;
    float _delay = 0.1f;
};
