#pragma once
#include "platform/scene/Component.h"

// The vehicle's front contact point. It holds the pushing flags that the controller reads;
// they keep the values the template gives them.
class PlayerTouchPointScript : public engine::Component {
public:
    bool isPushingBox = false;
    bool isPushingMovableObject = false;
    bool isMovingAnObject = false;

    void Reflect(engine::FieldVisitor& v) override;
};
