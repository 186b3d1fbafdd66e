/*
 * Reads a JSON list of sprite sizes and pivots into a map keyed by resource path. Load checks each
 * entry as it goes and throws at the first bad one, so a caller gets a whole catalogue or none;
 * Find then only looks up.
 */
#include "platform/render/SpriteCatalogue.h"

#include <nlohmann/json.hpp>

#include "platform/assets/DataError.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonObjectReader.h"
#include "platform/assets/Resources.h"

namespace engine {

using nlohmann::json;

SpriteCatalogue SpriteCatalogue::Load(const std::filesystem::path& file)
{
    SpriteCatalogue catalogue;
    std::error_code ec;
    // The error code form keeps a failed file query from throwing; it counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return catalogue;
    const std::string name = file.string();
    json root = JsonObjectReader::Parse(Resources::ReadDataFile(file), name);
    JsonObjectReader reader(root, name, "");
    const json& list = reader.List("sprites", MAX_ENTRIES);
    for (size_t i = 0; i < list.size(); ++i) {
        JsonObjectReader e(list[i], name, "sprites[" + std::to_string(i) + "]");
        std::string path = e.String("path", true, 1024);
        if (!Resources::IsSafeResourcePath(path)) e.Fail("path", "expected a resource path");
        Entry entry;
        entry.size = JsonFieldReader::ParseVector(e.Required("size"), name, e.FieldName("size"), false).XY();
        if (entry.size.x <= 0.0f || entry.size.y <= 0.0f) e.Fail("size", "must be positive");
        // Without a pivot the entry keeps its default, the centre.
        if (const json* pivot = e.Optional("pivot"))
            entry.pivot = JsonFieldReader::ParseVector(*pivot, name, e.FieldName("pivot"), false).XY();
        // A path listed twice keeps its last entry.
        catalogue._entries[path] = entry;
    }
    return catalogue;
}

const SpriteCatalogue::Entry* SpriteCatalogue::Find(std::string_view resourcePath) const
{
    // The returned pointer lasts only as long as the catalogue's own entries.
    auto it = _entries.find(std::string(resourcePath));
    return it == _entries.end() ? nullptr : &it->second;
}

} // namespace engine
