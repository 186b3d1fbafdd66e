#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// Holds a scene reference to the object's logical parent, for the data that needs one;
// it has no behaviour.
class FindMyParentScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> thisObjectsParent;

    void Reflect(engine::FieldVisitor& v) override { v.Field("thisObjectsParent", thisObjectsParent); }
};
