#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Which object layers (GameObject::layer, 0 to 31) touch which. Read from the content file
// Data/PhysicsLayers.json:
//   {"layers": [{"index": 8, "name": "Bullets"}, ...],
//    "ignoredPairs": [["Bullets", "Bullets"], ...]}
// Every pair not listed collides. Both keys are optional; nothing else is accepted.
class PhysicsLayers {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr const char* RESOURCE_PATH = "Data/PhysicsLayers";
    static constexpr size_t MAX_NAME_LENGTH = 64;
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    // Everything collides; layer 0 is named "Default".
    PhysicsLayers();

    // Throws DataError naming the file and the field.
    static PhysicsLayers Parse(std::string_view json, const std::string& file);
    // The content's table. Without the file, the default; a malformed file is logged as
    // an error and the default is used.
    static PhysicsLayers Load();

    // -1 when no layer has the name.
    int NameToLayer(std::string_view name) const;
    // Empty for unnamed layers and numbers out of range.
    const std::string& LayerToName(int layer) const;
    // Bits of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool Collide(int a, int b) const;
    // Bits of the layers that the layer collides with.
    uint32_t CollisionMask(int layer) const;
    void SetCollision(int a, int b, bool collide);

    bool operator==(const PhysicsLayers&) const = default;

private:
    std::array<std::string, LAYER_COUNT> _names;
    std::array<uint32_t, LAYER_COUNT> _masks;
};

} // namespace engine
