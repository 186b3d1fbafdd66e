/*
 * Sets a flag on an enemy's body without knowing the component's type: a visitor goes through the
 * reflected fields of each component on the body and writes only the bool with the agreed name.
 */
#include "level/EnemyBodyLink.h"

#include "platform/scene/PassiveFieldVisitor.h"

namespace {
class FlagSetter final : public engine::PassiveFieldVisitor {
public:
    explicit FlagSetter(bool value) : _value(value) {}
    using engine::PassiveFieldVisitor::Field;
    void Field(std::string_view name, bool& value) override
    {
        // Other bool settings pass through here too and must keep their values.
        if (name != EnemyBodyLink::FLAG_NAME) return;
        value = _value;
    }
    // The flag is a setting of the component itself, not of a record inside it.
    void ListField(std::string_view, engine::ListAccess&) override {}
    void StructField(std::string_view, engine::StructAccess&) override {}

private:
    bool _value;
};
} // namespace

void EnemyBodyLink::SetGeneratedFromMarker(engine::GameObject& enemyContainer, bool isGeneratedFromMarker)
{
    engine::Transform* body = enemyContainer.GetTransform().Find(ENEMY_BODY_NAME);
    if (!body) return;
    FlagSetter setter(isGeneratedFromMarker);
    // If several components have the flag, each gets the value.
    for (auto& component : body->GetGameObject().GetAllComponents()) component->Reflect(setter);
}
