/*
 * Holds the names of 32 layers and which pairs of them collide, read from a JSON content file.
 * Load finds the file and passes its text to Parse, which checks it strictly and throws a
 * DataError at the first problem; Load logs that and falls back to the default table. Collisions
 * are one bit mask per layer, and SetCollision changes both sides of a pair so that the masks stay
 * symmetric.
 */
#include "platform/physics/PhysicsLayers.h"

#include <nlohmann/json.hpp>

#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::LAYER_COUNT; }

void ReadNames(const json& layers, const std::string& file, std::array<std::string, PhysicsLayers::LAYER_COUNT>& names)
{
    if (!layers.is_array()) throw DataError(file, "layers", "expected a list");
    if (layers.size() > PhysicsLayers::LAYER_COUNT) throw DataError(file, "layers", "more than 32 layers");
    std::array<bool, PhysicsLayers::LAYER_COUNT> seen{};
    for (size_t i = 0; i < layers.size(); ++i) {
        const json& entry = layers[i];
        std::string where = "layers[" + std::to_string(i) + "]";
        // Exactly two members plus both expected keys leaves no room for an unknown one.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("index") || !entry.contains("name"))
            throw DataError(file, where, "expected {\"index\": number, \"name\": text}");
        const json& index = entry["index"];
        if (!index.is_number_integer() || !InRange(index.get<int>()))
            throw DataError(file, where + ".index", "expected a layer from 0 to 31");
        const json& name = entry["name"];
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().size() > PhysicsLayers::MAX_NAME_LENGTH)
            throw DataError(file, where + ".name", "expected a name of 1 to 64 characters");
        int layer = index.get<int>();
        if (seen[layer]) throw DataError(file, where + ".index", "layer " + std::to_string(layer) + " is named twice");
        // Slots without a name hold an empty string, which cannot match here because empty names
        // were refused above.
        for (const std::string& other : names)
            if (other == name.get_ref<const std::string&>())
                throw DataError(file, where + ".name", "the name '" + other + "' is used twice");
        seen[layer] = true;
        names[layer] = name.get<std::string>();
    }
}

} // namespace

PhysicsLayers::PhysicsLayers()
{
    _names[0] = "Default";
    _masks.fill(ALL_LAYERS);
}

PhysicsLayers PhysicsLayers::Parse(std::string_view text, const std::string& file)
{
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MAX_FILE_BYTES) throw DataError(file, "", "file too large");
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for any type is refused the same way.
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw DataError(file, "", "expected an object");
    // A misspelt key is refused here rather than silently leaving its setting at the default.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignoredPairs") throw DataError(file, it.key(), "unknown field");

    PhysicsLayers table;
    if (root.contains("layers")) {
        // A "layers" list replaces the default names altogether, so layer 0 is "Default" only if
        // the file says so. The names must be in place before the pairs below, which are looked up
        // by name.
        table._names.fill({});
        ReadNames(root["layers"], file, table._names);
    }
    if (root.contains("ignoredPairs")) {
        const json& pairs = root["ignoredPairs"];
        // Unordered pairs, each layer with itself included: 32 * 33 / 2 = 528.
        constexpr size_t MAX_PAIRS = LAYER_COUNT * (LAYER_COUNT + 1) / 2;
        if (!pairs.is_array() || pairs.size() > MAX_PAIRS)
            throw DataError(file, "ignoredPairs", "expected a list of at most 528 pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string where = "ignoredPairs[" + std::to_string(i) + "]";
            const json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw DataError(file, where, "expected two layer names");
            int a = table.NameToLayer(pair[0].get_ref<const std::string&>());
            int b = table.NameToLayer(pair[1].get_ref<const std::string&>());
            // When both names are unknown, the first one is reported.
            if (a < 0 || b < 0)
                throw DataError(file, where, "no layer is named '" + pair[a < 0 ? 0 : 1].get<std::string>() + "'");
            table.SetCollision(a, b, false);
        }
    }
    return table;
}

PhysicsLayers PhysicsLayers::Load()
{
    std::optional<std::filesystem::path> file = Resources::FindFile(RESOURCE_PATH, {".json"});
    if (!file) return {};
    // Covers reading as well as parsing: a DataError from either ends in the default table.
    try {
        return Parse(Resources::ReadDataFile(*file), file->string());
    } catch (const DataError& e) {
        Log::Error(std::string(e.what()) + "; every layer collides with every other");
        return {};
    }
}

int PhysicsLayers::NameToLayer(std::string_view name) const
{
    // An empty name would otherwise match the first unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const
{
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return InRange(layer) ? _names[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const
{
    uint32_t mask = 0;
    // Names on layers 3 and 8 give 0x8 | 0x100 = 0x108.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool PhysicsLayers::Collide(int a, int b) const { return InRange(a) && InRange(b) && (_masks[a] >> b & 1u); }

uint32_t PhysicsLayers::CollisionMask(int layer) const { return InRange(layer) ? _masks[layer] : 0u; }

void PhysicsLayers::SetCollision(int a, int b, bool collide)
{
    // Numbers out of range are ignored, which also keeps the shifts below within 32 bits.
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        _masks[a] |= 1u << b;
        _masks[b] |= 1u << a;
    } else {
        // Both directions change together. Ignoring layers 8 and 9 clears bit 9 in _masks[8] and
        // bit 8 in _masks[9]; for a layer with itself both lines clear the same bit.
        _masks[a] &= ~(1u << b);
        _masks[b] &= ~(1u << a);
    }
}

} // namespace engine
