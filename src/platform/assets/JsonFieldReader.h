#pragma once
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldVisitor.h"

namespace engine {

// Fills settings from a JSON object (or, for list elements, from one JSON value), strictly:
// wrong types and unknown names are DataErrors naming the file and the field.
class JsonFieldReader final : public FieldVisitor {
public:
    using ObjectResolver = std::function<GameObject*(const std::string& path)>;

    // Reads the named members of an object.
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string fieldPrefix, const ObjectResolver& resolve);
    // Reads one value (a list element); field names passed in are ignored.
    static JsonFieldReader ForValue(const nlohmann::json& value, std::string file, std::string fieldName,
                                    const ObjectResolver& resolve);

    // Fails on members nobody asked for; `allowed` are names handled by the caller.
    void RejectUnknown(const std::set<std::string>& allowed) const;

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Ref<GameObject>& value) override;
    void Field(std::string_view name, AssetReference& value) override;
    void ComponentField(std::string_view name, ComponentRefAccess& access) override;
    void ListField(std::string_view name, ListAccess& access) override;
    void StructField(std::string_view name, StructAccess& access) override;
    using FieldVisitor::Field;

    static Color ParseColor(const nlohmann::json& value, const std::string& file, const std::string& field);
    static Vector3 ParseVector(const nlohmann::json& value, const std::string& file, const std::string& field,
                               bool allowDepth);

private:
    JsonFieldReader(const nlohmann::json* object, const nlohmann::json* single, std::string file,
                    std::string fieldPrefix, const ObjectResolver& resolve);
    // The value for a field, or null when the data leaves it at its default.
    const nlohmann::json* Lookup(std::string_view name);
    std::string FieldName(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;

    const nlohmann::json* _object;
    const nlohmann::json* _single;
    std::string _file;
    std::string _prefix;
    const ObjectResolver& _resolve;
    std::set<std::string> _visited;
};

} // namespace engine
