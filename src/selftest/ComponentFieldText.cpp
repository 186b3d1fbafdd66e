/*
 * Looks up a component by its registered type name and turns one of its fields into text by
 * sending a visitor through the component's own reflection. Find supplies the component; Read
 * builds a visitor for one field name, and Reflect calls back into it. The visitor keeps the text
 * of the matching field alone, and a fresh one is made for each Read.
 */
#include "selftest/ComponentFieldText.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PassiveFieldVisitor.h"
#include "platform/scene/Runtime.h"
#include "selftest/SelfTestTally.h"

namespace {
class FieldTextVisitor final : public engine::PassiveFieldVisitor {
public:
    explicit FieldTextVisitor(std::string_view wanted) : _wanted(wanted) {}

    void Field(std::string_view name, bool& value) override { Take(name, SelfTestTally::Text(value)); }
    void Field(std::string_view name, int& value) override { Take(name, SelfTestTally::Text(value)); }
    void Field(std::string_view name, std::string& value) override { Take(name, value); }
    void ListField(std::string_view name, engine::ListAccess& access) override
    {
        // List elements come back through the Field overloads, so _inList tells Take to append
        // them whatever name they carry. A list met inside another list is skipped.
        if (name != _wanted || _inList) return;
        _inList = true;
        // Done before the loop so that an empty list reads as an empty vector, not as a missing
        // field.
        found.emplace();
        for (size_t i = 0; i < access.Size(); ++i) access.VisitElement(i, *this);
        _inList = false;
    }
    // Structs are not entered, so a field inside one is not mistaken for the component's own.
    void StructField(std::string_view, engine::StructAccess&) override {}
    using engine::PassiveFieldVisitor::Field;

    std::optional<std::vector<std::string>> found;

private:
    void Take(std::string_view name, std::string text)
    {
        // Outside a list the first match stays: an int field holding 5 gives one entry, "5".
        if (_inList) found->push_back(std::move(text));
        else if (name == _wanted && !found) found = std::vector<std::string>{std::move(text)};
    }

    std::string_view _wanted;
    bool _inList = false;
};
} // namespace

engine::Component* ComponentFieldText::Find(const engine::Runtime& runtime, std::string_view typeName)
{
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::Component* found = nullptr;
    for (const auto& root : runtime.GetRoots()) {
        root->VisitSubtree(false, [&](const engine::GameObject& object) {
            // The test on found keeps the first match when several components share the type name.
            for (const auto& c : object.GetAllComponents())
                if (!found && registry.NameOf(*c) == typeName) found = c.get();
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::optional<std::vector<std::string>> ComponentFieldText::Read(engine::Component& component, std::string_view field)
{
    FieldTextVisitor visitor(field);
    component.Reflect(visitor);
    return visitor.found;
}
