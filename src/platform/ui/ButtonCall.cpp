/*
 * Finds the object a button's click acts on and offers the operation to its components in order.
 * The first one to accept it ends the search, so later components with the same operation do not
 * run it.
 */
#include "platform/ui/ButtonCall.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

void ButtonCall::Reflect(FieldVisitor& v)
{
    v.Field("target", target);
    v.Field("targetName", targetName);
    v.Field("component", component);
    v.Field("operation", operation);
    v.Field("argument", argument);
}

void ButtonCall::Invoke(GameObject& button) const
{
    GameObject* object = target.Get();
    if (!object && !targetName.empty() && button.GetRuntime()) object = button.GetRuntime()->Find(targetName, true);
    // Only an empty name falls back to the button. A name that matches nothing leaves the object
    // null and ends in the warning.
    if (!object && targetName.empty()) object = &button;
    if (object) {
        for (const auto& c : object->GetAllComponents()) {
            if (!component.empty() && ComponentRegistry::Instance().NameOf(*c) != component) continue;
            if (c->InvokeOperation(operation, argument)) return;
        }
    }
    std::string where = object ? "'" + object->name + "'" : "no object named '" + targetName + "'";
    Log::Warning("Button '" + button.name + "': no operation '" + operation + "'" +
                 (component.empty() ? "" : " of " + component) + " on " + where);
}

} // namespace engine
