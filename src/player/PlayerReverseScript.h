#pragma once
#include "platform/scene/Component.h"

// The rear sensor: reverse drive is on while it overlaps the area behind the hull.
class PlayerReverseScript : public engine::Component {
public:
    static constexpr const char* ROTATE_TARGET = "Players Rotate Target";

    bool isReverseDrive = false;

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
