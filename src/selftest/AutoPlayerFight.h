#pragma once
#include "platform/scene/Vector2.h"

class AutoPlayerGrid;

// How the headless player fights one foe with the stick and the fire button. A push just
// past the stick's dead zone turns the turret at its full rate while the vehicle barely
// creeps, so it aims nearly on the spot; it fires once the turret points at the foe; it
// closes in on a foe out of good range and, when one comes too near, backs away with its
// front (and so its turret) to it, since steering behind the hull drives in reverse.
class AutoPlayerFight {
public:
    // Kept from the foe: beyond a tank's sight, well inside the view the bullets fly in.
    static constexpr float NEAR_RANGE = 3.5f;
    static constexpr float FAR_RANGE = 7.0f;
    static constexpr float AIM_TOLERANCE_DEGREES = 6.0f;
    // Inside the dead zone (0.25) nothing happens; a little more turns the turret fast while
    // the steering target stays in front of the reverse sensor.
    static constexpr float TURN_DEFLECTION = 0.28f;
    static constexpr float DRIVE_DEFLECTION = 0.85f;
    // Steering within this angle of straight behind the hull drives in reverse.
    static constexpr float REVERSE_CONE_DEGREES = 45.0f;
    static constexpr float RETREAT_LOOK = 2.0f;

    struct Situation {
        engine::Vector2 position;
        float hullDegrees = 0.0f;
        float turretDegrees = 0.0f;
        engine::Vector2 foe;
    };
    struct Move {
        engine::Vector2 direction;
        float deflection = 0.0f;
        bool fire = false;
    };

    static Move Decide(const Situation& situation, const AutoPlayerGrid& grid);
};
