#pragma once
#include <string>

#include "platform/scene/Component.h"

// One of the five probes around a movable enemy: whether its area overlaps something that
// blocks a patrol step (a wall, a pickup, another enemy, a buffer area).
class EnemyWalkDetectorScript : public engine::Component {
public:
    bool is_touched = false;
    std::string touchedObjectName = "nothing";

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    static bool IsBlocking(const engine::GameObject& object);
};
