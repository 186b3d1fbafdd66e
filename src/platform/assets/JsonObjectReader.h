#pragma once
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads the members of one JSON object of a hand-written data format, checking types
// and ranges; Finish fails on members nobody asked for. Failures are DataErrors naming
// the file and the member's full name ("states[2].length").
class JsonObjectReader {
public:
    static constexpr size_t MAX_STRING_LENGTH = 256;

    // Fails unless `object` is a JSON object. `field` names it within the file.
    JsonObjectReader(const nlohmann::json& object, const std::string& file, std::string field);
    JsonObjectReader(const JsonObjectReader&) = delete;
    JsonObjectReader& operator=(const JsonObjectReader&) = delete;

    // Parses a whole file's text; throws DataError naming the file.
    static nlohmann::json Parse(std::string_view text, const std::string& file);

    [[noreturn]] void Fail(const std::string& member, const std::string& problem) const;
    // The full name of a member, or of this object for an empty member.
    std::string FieldName(const std::string& member) const;
    const std::string& File() const { return _file; }

    // Null when absent.
    const nlohmann::json* Optional(const char* member);
    const nlohmann::json& Required(const char* member);
    // Empty when absent and not required.
    std::string String(const char* member, bool required, size_t maxLength = MAX_STRING_LENGTH);
    // A string that must be present and not empty.
    std::string RequiredName(const char* member);
    float Number(const char* member, float fallback, float low, float high);
    float RequiredNumber(const char* member, float low, float high);
    float CheckNumber(const nlohmann::json& value, const std::string& member, float low, float high) const;
    bool Bool(const char* member, bool fallback);
    int Integer(const char* member);
    int CheckInteger(const nlohmann::json& value, const std::string& member) const;
    // A list of at most `limit` entries; empty when absent.
    const nlohmann::json& List(const char* member, size_t limit);
    void Finish() const;

private:
    const nlohmann::json& _object;
    std::string _file;
    std::string _field;
    std::set<std::string> _read;
};

} // namespace engine
