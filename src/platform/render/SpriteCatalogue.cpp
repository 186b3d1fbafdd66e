#include "platform/render/SpriteCatalogue.h"

#include <nlohmann/json.hpp>

#include "platform/assets/DataError.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/Resources.h"

namespace engine {

using nlohmann::json;

SpriteCatalogue SpriteCatalogue::Load(const std::filesystem::path& file)
{
    SpriteCatalogue catalogue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return catalogue;
    const std::string name = file.string();
    json root;
    try {
        root = json::parse(Resources::ReadDataFile(file));
    } catch (const json::exception& e) {
        throw DataError(name, "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array())
        throw DataError(name, "sprites", "expected an object with a list 'sprites'");
    const json& list = root["sprites"];
    if (list.size() > MAX_ENTRIES) throw DataError(name, "sprites", "too many entries");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        const std::string field = "sprites[" + std::to_string(i) + "]";
        if (!e.is_object()) throw DataError(name, field, "expected an object");
        if (!e.contains("path") || !e["path"].is_string() || !Resources::IsSafeResourcePath(e["path"].get<std::string>()))
            throw DataError(name, field + ".path", "expected a resource path");
        if (!e.contains("size")) throw DataError(name, field + ".size", "missing");
        Entry entry;
        entry.size = JsonFieldReader::ParseVector(e["size"], name, field + ".size", false).XY();
        if (entry.size.x <= 0.0f || entry.size.y <= 0.0f) throw DataError(name, field + ".size", "must be positive");
        if (e.contains("pivot")) entry.pivot = JsonFieldReader::ParseVector(e["pivot"], name, field + ".pivot", false).XY();
        catalogue._entries[e["path"].get<std::string>()] = entry;
    }
    return catalogue;
}

const SpriteCatalogue::Entry* SpriteCatalogue::Find(std::string_view resourcePath) const
{
    auto it = _entries.find(std::string(resourcePath));
    return it == _entries.end() ? nullptr : &it->second;
}

} // namespace engine
