/*
 * Parses the colour table strictly, from the outer object down to each row's colour and template
 * paths. Read loads the text and hands it to Parse, which builds the rows in file order through
 * ParseRow. The first fault throws, so a caller gets either the whole table or none of it. The
 * path to the current element is passed down as text so that an error can name the exact field.
 */
#include "level/ColorTableFile.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"

using nlohmann::json;

namespace {

// An empty where stands for the top level, where the key is reported alone; inside a row the
// report reads like "colorToPrefabMappingArray[2].size".
void RejectUnknownKeys(const json& object, const std::set<std::string>& allowed, const std::string& file,
                       const std::string& where)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.count(it.key()))
            throw engine::DataError(file, where.empty() ? it.key() : where + "." + it.key(), "unknown field");
}

engine::Color ParseRowColor(const json& j, const std::string& file, const std::string& field)
{
    if (!j.is_array() || j.size() != 4) throw engine::DataError(file, field, "expected [r, g, b, a] from 0 to 255");
    int c[4];
    for (size_t i = 0; i < 4; ++i) {
        // The range is tested on the wide type before narrowing to int, so a huge number cannot
        // wrap into 0 to 255. A fraction such as 12.5 fails the integer test.
        if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 255)
            throw engine::DataError(file, field, "expected whole numbers from 0 to 255");
        c[i] = j[i].get<int>();
    }
    return engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
}

ColorToPrefabScript ParseRow(const json& j, const std::string& file, const std::string& where)
{
    if (!j.is_object()) throw engine::DataError(file, where, "expected an object");
    RejectUnknownKeys(j, {"prefabNameToInitiate", "color", "prefabsArray"}, file, where);
    // The lookups below use a const object, where operator[] requires the key to exist, so all
    // three keys are checked first.
    for (const char* key : {"prefabNameToInitiate", "color", "prefabsArray"})
        if (!j.contains(key)) throw engine::DataError(file, where + "." + key, "missing");

    ColorToPrefabScript row;
    const json& name = j["prefabNameToInitiate"];
    // The limit counts bytes, so a name with non-ASCII letters reaches it with fewer characters.
    // An empty name is accepted.
    if (!name.is_string() || name.get<std::string>().size() > ColorTableFile::MAX_NAME_LENGTH)
        throw engine::DataError(file, where + ".prefabNameToInitiate", "expected a name of at most 256 bytes");
    row.prefabNameToInitiate = name.get<std::string>();
    row.color = ParseRowColor(j["color"], file, where + ".color");

    const json& templates = j["prefabsArray"];
    // An empty list passes and gives a row without templates.
    if (!templates.is_array() || templates.size() > ColorTableFile::MAX_TEMPLATES_PER_ROW)
        throw engine::DataError(file, where + ".prefabsArray", "expected a list of at most 64 resource paths");
    for (size_t i = 0; i < templates.size(); ++i) {
        std::string field = where + ".prefabsArray[" + std::to_string(i) + "]";
        if (!templates[i].is_string() || !engine::Resources::IsSafeResourcePath(templates[i].get<std::string>()))
            throw engine::DataError(file, field, "expected a resource path inside the content folder");
        // Existence is checked when the row is built, so that one missing template costs
        // only its own pixels.
        row.prefabsArray.emplace_back().path = templates[i].get<std::string>();
    }
    return row;
}

} // namespace

std::vector<ColorToPrefabScript> ColorTableFile::Parse(std::string_view text, const std::string& fileLabel)
{
    // With exceptions turned off, the parser returns a discarded value for bad text, which the
    // next line turns into a DataError like the other faults.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw engine::DataError(fileLabel, "", "not valid JSON");
    if (!j.is_object()) throw engine::DataError(fileLabel, "", "expected an object");
    RejectUnknownKeys(j, {"colorToPrefabMappingArray"}, fileLabel, "");
    // The contains test must come first, because operator[] on this non-const object would insert
    // a missing key as null.
    if (!j.contains("colorToPrefabMappingArray") || !j["colorToPrefabMappingArray"].is_array())
        throw engine::DataError(fileLabel, "colorToPrefabMappingArray", "expected a list of rows");
    const json& rows = j["colorToPrefabMappingArray"];
    // Checked before reserve, so the row limit also bounds that allocation.
    if (rows.size() > MAX_ROWS) throw engine::DataError(fileLabel, "colorToPrefabMappingArray", "too many rows");
    std::vector<ColorToPrefabScript> table;
    table.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        table.push_back(ParseRow(rows[i], fileLabel, "colorToPrefabMappingArray[" + std::to_string(i) + "]"));
    return table;
}

std::vector<ColorToPrefabScript> ColorTableFile::Read(const std::filesystem::path& file)
{
    return Parse(engine::Resources::ReadDataFile(file), file.string());
}
