/*
 * Fills reflected fields from parsed JSON. Each overload looks its name up, leaves the value alone
 * when the name is absent, and otherwise checks the JSON before accepting it; a fault throws
 * DataError. A reader stands either on an object or on a single value, such as a list element,
 * which then answers every lookup. Lists and structs get nested readers that extend the field
 * path, so messages name the exact place. Lookups record their names, so RejectUnknown must run
 * after all fields have been read.
 */
#include "platform/assets/JsonFieldReader.h"

#include <climits>
#include <cmath>

#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Checked before ListField resizes anything, so a huge list is refused before its elements are
// allocated.
constexpr size_t MAX_LIST_LENGTH = 100000;
using nlohmann::json;
} // namespace

JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string fieldPrefix,
                                 const ObjectResolver& resolve)
    : JsonFieldReader(&object, nullptr, std::move(file), std::move(fieldPrefix), resolve)
{
    // The delegated constructor has already set the file and prefix, so Fail can name them here.
    if (!object.is_object()) Fail("", "expected an object");
}

// One of the two pointers is set and the other null, which selects the mode. Both point into the
// caller's JSON, which must outlive the reader.
JsonFieldReader::JsonFieldReader(const json* object, const json* single, std::string file, std::string fieldPrefix,
                                 const ObjectResolver& resolve)
    : _object(object), _single(single), _file(std::move(file)), _prefix(std::move(fieldPrefix)), _resolve(resolve)
{
}

// Here the field name is the value's whole path, since no key will be appended to it.
JsonFieldReader JsonFieldReader::ForValue(const json& value, std::string file, std::string fieldName,
                                          const ObjectResolver& resolve)
{
    return JsonFieldReader(nullptr, &value, std::move(file), std::move(fieldName), resolve);
}

std::string JsonFieldReader::FieldName(std::string_view name) const
{
    // With prefix "waves[2]", the name "count" gives "waves[2].count"; an empty name, or a reader
    // on a single value, gives the prefix alone.
    if (_single || name.empty()) return _prefix;
    return _prefix.empty() ? std::string(name) : _prefix + "." + std::string(name);
}

// Does not return. The callers rely on this and go on to use the value without an else branch.
void JsonFieldReader::Fail(std::string_view name, const std::string& problem) const
{
    throw DataError(_file, FieldName(name), problem);
}

const json* JsonFieldReader::Lookup(std::string_view name)
{
    if (_single) return _single;
    std::string key(name);
    // Recorded even when the key is absent; what counts is that some field asked for it.
    _visited.insert(key);
    auto it = _object->find(key);
    return it == _object->end() ? nullptr : &*it;
}

void JsonFieldReader::RejectUnknown(const std::set<std::string>& allowed) const
{
    // A single value has no keys of its own to check.
    if (!_object) return;
    for (auto it = _object->begin(); it != _object->end(); ++it)
        if (!_visited.count(it.key()) && !allowed.count(it.key())) Fail(it.key(), "unknown field");
}

void JsonFieldReader::Field(std::string_view name, bool& value)
{
    if (const json* j = Lookup(name)) {
        if (!j->is_boolean()) Fail(name, "expected true or false");
        value = j->get<bool>();
    }
}

void JsonFieldReader::Field(std::string_view name, int& value)
{
    if (const json* j = Lookup(name)) {
        // A number written as 3.0 is stored as floating point and is refused, though its value is
        // whole.
        if (!j->is_number_integer()) Fail(name, "expected a whole number");
        // Read in the wider type first, so that 3000000000 reaches the range check instead of
        // wrapping.
        long long v = j->get<long long>();
        if (v < INT_MIN || v > INT_MAX) Fail(name, "number out of range");
        value = static_cast<int>(v);
    }
}

void JsonFieldReader::Field(std::string_view name, float& value)
{
    // Starts from the current value, so an absent field survives the trip through double
    // unchanged.
    double d = value;
    Field(name, d);
    value = static_cast<float>(d);
}

void JsonFieldReader::Field(std::string_view name, double& value)
{
    if (const json* j = Lookup(name)) {
        if (!j->is_number()) Fail(name, "expected a number");
        value = j->get<double>();
        if (!std::isfinite(value)) Fail(name, "number is not finite");
    }
}

void JsonFieldReader::Field(std::string_view name, std::string& value)
{
    if (const json* j = Lookup(name)) {
        if (!j->is_string()) Fail(name, "expected a string");
        value = j->get<std::string>();
    }
}

// Static and without a lookup, so the file and field are passed in for the message.
Vector3 JsonFieldReader::ParseVector(const json& j, const std::string& file, const std::string& field, bool allowDepth)
{
    size_t maxSize = allowDepth ? 3 : 2;
    if (!j.is_array() || j.size() < 2 || j.size() > maxSize)
        throw DataError(file, field, allowDepth ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
    // [3, 4] leaves the third component at 0.
    float v[3] = {0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw DataError(file, field, "expected numbers");
        v[i] = j[i].get<float>();
        // Tested after narrowing to float, so 1e39, finite as a double, is refused as well.
        if (!std::isfinite(v[i])) throw DataError(file, field, "number is not finite");
    }
    return {v[0], v[1], v[2]};
}

void JsonFieldReader::Field(std::string_view name, Vector2& value)
{
    // Depth is not allowed here, so dropping the third component loses nothing.
    if (const json* j = Lookup(name)) value = ParseVector(*j, _file, FieldName(name), false).XY();
}

void JsonFieldReader::Field(std::string_view name, Vector3& value)
{
    if (const json* j = Lookup(name)) value = ParseVector(*j, _file, FieldName(name), true);
}

Color JsonFieldReader::ParseColor(const json& j, const std::string& file, const std::string& field)
{
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length is tested before the first character is read, and the digit test means
        // std::stoi below meets nothing but hex digits.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw DataError(file, field, "expected a colour as #rrggbb or #rrggbbaa");
        auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
        // "#ff8000" gives 255, 128 and 0, with alpha 255 because the string has 7 characters; with
        // 9, the pair at position 7 is the alpha.
        return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw DataError(file, field, "expected [r, g, b] or [r, g, b, a] from 0 to 1");
    // Three channels leave alpha at 1, which is opaque.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw DataError(file, field, "expected numbers");
        c[i] = j[i].get<float>();
        // Written as a negation so that NaN, for which both comparisons are false, fails too.
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) throw DataError(file, field, "colour channel outside 0..1");
    }
    return {c[0], c[1], c[2], c[3]};
}

void JsonFieldReader::Field(std::string_view name, Color& value)
{
    if (const json* j = Lookup(name)) value = ParseColor(*j, _file, FieldName(name));
}

void JsonFieldReader::Field(std::string_view name, Ref<GameObject>& value)
{
    const json* j = Lookup(name);
    if (!j) return;
    // An explicit null clears the reference, while an absent field keeps what it had.
    if (j->is_null()) {
        value = nullptr;
        return;
    }
    if (!j->is_string()) Fail(name, "expected the path of an object");
    // Finding the object is left to the resolver; a null answer is an error here, not an empty
    // reference.
    GameObject* target = _resolve(j->get<std::string>());
    if (!target) Fail(name, "no object at '" + j->get<std::string>() + "'");
    value = target;
}

void JsonFieldReader::Field(std::string_view name, AssetReference& value)
{
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        value.path.clear();
        return;
    }
    if (!j->is_string()) Fail(name, "expected a resource path");
    std::string path = j->get<std::string>();
    // An empty path skips both checks and, like null, leaves the reference naming nothing.
    if (!path.empty()) {
        // Comes before the existence check, so that one is not asked about a path outside the
        // content folder.
        if (!Resources::IsSafeResourcePath(path)) Fail(name, "resource path '" + path + "' leaves the content folder");
        if (!Resources::AssetExists(value.GetAssetKind(), path))
            Fail(name, std::string("no ") + value.GetAssetKind() + " at '" + path + "'");
    }
    // Assigned after the checks, so a rejected path leaves the reference as it was.
    value.path = std::move(path);
}

void JsonFieldReader::ComponentField(std::string_view name, ComponentRefAccess& access)
{
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        access.Set(nullptr);
        return;
    }
    std::string path;
    std::string type;
    // A plain string names the object alone; the object form can add a component type, for an
    // object with several components that would fit the field.
    if (j->is_string()) {
        path = j->get<std::string>();
    } else if (j->is_object() && j->contains("object") && (*j)["object"].is_string()) {
        path = (*j)["object"].get<std::string>();
        if (j->contains("component")) {
            if (!(*j)["component"].is_string()) Fail(name, "expected a component type name");
            type = (*j)["component"].get<std::string>();
        }
        // Rejects misspelt members here, since this object is read directly and not through a
        // nested reader.
        for (auto it = j->begin(); it != j->end(); ++it)
            if (it.key() != "object" && it.key() != "component") Fail(name, "unknown member '" + it.key() + "'");
    } else {
        Fail(name, "expected an object path or {\"object\": path, \"component\": type}");
    }
    GameObject* target = _resolve(path);
    if (!target) Fail(name, "no object at '" + path + "'");
    for (auto& c : target->GetAllComponents()) {
        // Without a type name each component is tried; with one, those registered under another
        // name are skipped.
        if (!type.empty() && ComponentRegistry::Instance().NameOf(*c) != type) continue;
        // Set tells whether the component was accepted, so the first fitting one in the object's
        // order wins.
        if (access.Set(c.get())) return;
    }
    Fail(name, "object '" + path + "' has no component of the field's type");
}

void JsonFieldReader::ListField(std::string_view name, ListAccess& access)
{
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected a list");
    if (j->size() > MAX_LIST_LENGTH) Fail(name, "list too long");
    // The elements must exist before VisitElement can fill them; an empty list resizes to none.
    access.Resize(j->size());
    std::string base = FieldName(name);
    for (size_t i = 0; i < j->size(); ++i) {
        // The third element of "waves" is read under the path "waves[2]".
        JsonFieldReader element = ForValue((*j)[i], _file, base + "[" + std::to_string(i) + "]", _resolve);
        access.VisitElement(i, element);
    }
}

void JsonFieldReader::StructField(std::string_view name, StructAccess& access)
{
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, "expected an object");
    JsonFieldReader inner(*j, _file, FieldName(name), _resolve);
    // Reflect asks the nested reader for each field, which records the names that the next call
    // needs.
    access.Reflect(inner);
    // Nothing extra is allowed, so a key that no field asked for is an error.
    inner.RejectUnknown({});
}

} // namespace engine
