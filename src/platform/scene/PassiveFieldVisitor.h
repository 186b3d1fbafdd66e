#pragma once
#include "platform/scene/FieldVisitor.h"

namespace engine {

// Ignores every value but walks into lists and records; a base for visitors that care
// about a few kinds of field only.
class PassiveFieldVisitor : public FieldVisitor {
public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Ref<GameObject>&) override {}
    void Field(std::string_view, AssetReference&) override {}
    void ComponentField(std::string_view, ComponentRefAccess&) override {}
    void ListField(std::string_view, ListAccess& access) override
    {
        for (size_t i = 0; i < access.Size(); ++i) access.VisitElement(i, *this);
    }
    void StructField(std::string_view, StructAccess& access) override { access.Reflect(*this); }
    using FieldVisitor::Field;
    using FieldVisitor::Operation;
};

} // namespace engine
