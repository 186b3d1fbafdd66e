/*
 * Turns the members of one parsed JSON object into checked C++ values. The getters look a member
 * up through Optional, directly or by way of Required, and Optional notes its name in a shared
 * set; they then check type and range, and leave through Fail, which throws. Finish compares the
 * object with that set, so it belongs after the last read. The object is held by reference and
 * must outlive the reader.
 */
#include "platform/assets/JsonObjectReader.h"

#include <climits>
#include <cmath>

#include "platform/assets/DataError.h"

namespace engine {

using nlohmann::json;

JsonObjectReader::JsonObjectReader(const json& object, const std::string& file, std::string field)
    : _object(object), _file(file), _field(std::move(field))
{
    if (!_object.is_object()) Fail("", "expected an object");
}

json JsonObjectReader::Parse(std::string_view text, const std::string& file)
{
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

void JsonObjectReader::Fail(const std::string& member, const std::string& problem) const
{
    throw DataError(_file, FieldName(member), problem);
}

std::string JsonObjectReader::FieldName(const std::string& member) const
{
    // With _field "states[2]" and member "length" this gives "states[2].length"; at the top of a
    // file, where _field is empty, just "length".
    if (member.empty()) return _field;
    return _field.empty() ? member : _field + "." + member;
}

const json* JsonObjectReader::Optional(const char* member)
{
    // Noted before the lookup and even when absent, because Finish accepts just the names recorded
    // here.
    _read.insert(member);
    auto it = _object.find(member);
    return it == _object.end() ? nullptr : &*it;
}

const json& JsonObjectReader::Required(const char* member)
{
    const json* j = Optional(member);
    if (!j) Fail(member, "missing");
    return *j;
}

std::string JsonObjectReader::String(const char* member, bool required, size_t maxLength)
{
    // Required throws when the member is absent, so null here means an optional member was left
    // out.
    const json* j = required ? &Required(member) : Optional(member);
    if (!j) return {};
    if (!j->is_string()) Fail(member, "expected a string");
    std::string s = j->get<std::string>();
    if (s.size() > maxLength) Fail(member, "longer than " + std::to_string(maxLength) + " characters");
    return s;
}

std::string JsonObjectReader::RequiredName(const char* member)
{
    std::string s = String(member, true);
    if (s.empty()) Fail(member, "must not be empty");
    return s;
}

float JsonObjectReader::Number(const char* member, float fallback, float low, float high)
{
    // The fallback is returned as it stands, without the range check.
    const json* j = Optional(member);
    return j ? CheckNumber(*j, member, low, high) : fallback;
}

float JsonObjectReader::RequiredNumber(const char* member, float low, float high)
{
    return CheckNumber(Required(member), member, low, high);
}

float JsonObjectReader::CheckNumber(const json& j, const std::string& member, float low, float high) const
{
    if (!j.is_number()) Fail(member, "expected a number");
    double v = j.get<double>();
    // NaN compares false with both bounds, so it needs the separate finite test. The range is
    // tested on the double, before narrowing to float can round it.
    if (!std::isfinite(v) || v < low || v > high)
        Fail(member, "expected a number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<float>(v);
}

bool JsonObjectReader::Bool(const char* member, bool fallback)
{
    const json* j = Optional(member);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(member, "expected true or false");
    return j->get<bool>();
}

int JsonObjectReader::Integer(const char* member) { return CheckInteger(Required(member), member); }

int JsonObjectReader::CheckInteger(const json& j, const std::string& member) const
{
    if (!j.is_number_integer()) Fail(member, "expected a whole number");
    // Unsigned values are compared as unsigned: 18446744073709551615 read as signed would become
    // -1 and pass. A value such as 2.0 is already refused above, being stored as floating point.
    if (j.is_number_unsigned() ? j.get<unsigned long long>() > INT_MAX
                               : (j.get<long long>() < INT_MIN || j.get<long long>() > INT_MAX))
        Fail(member, "number out of range");
    return j.get<int>();
}

const json& JsonObjectReader::List(const char* member, size_t limit)
{
    // Static, so the reference returned for an absent list stays valid after the call.
    static const json empty = json::array();
    const json* j = Optional(member);
    if (!j) return empty;
    if (!j->is_array()) Fail(member, "expected a list");
    if (j->size() > limit) Fail(member, "more than " + std::to_string(limit) + " entries");
    return *j;
}

void JsonObjectReader::Finish() const
{
    // Covers this object's own members; a nested object needs its own reader and its own Finish.
    for (auto it = _object.begin(); it != _object.end(); ++it)
        if (!_read.count(it.key())) Fail(it.key(), "unknown member");
}

} // namespace engine
