#pragma once
#include <string>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"

namespace engine {

class GameObject;

// A named operation a button runs when clicked: `operation` of the component registered
// as `component` (any component that has the operation when empty) on the target
// object. The target is `target` when set, else the object named `targetName`
// (inactive ones included), else the button's own object.
struct ButtonCall {
    Ref<GameObject> target;
    std::string targetName;
    std::string component;
    std::string operation;
    std::string argument;

    void Reflect(FieldVisitor& v);
    // Logs a warning naming the button when the target or the operation is missing.
    void Invoke(GameObject& button) const;
};

} // namespace engine
