#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "level/ColorToPrefabScript.h"

// Reads the colour table the level designers keep as a data file:
//   {"colorToPrefabMappingArray": [{"prefabNameToInitiate": "...", "color": [r, g, b, a],
//     "prefabsArray": ["resource/path", ...]}]}
// with channels as whole numbers 0..255, so that a row's colour is exactly what reading an
// 8-bit map pixel gives. Every fault throws engine::DataError naming the file and field.
class ColorTableFile {
public:
    static constexpr size_t MAX_ROWS = 4096;
    static constexpr size_t MAX_TEMPLATES_PER_ROW = 64;
    static constexpr size_t MAX_NAME_LENGTH = 256;

    static std::vector<ColorToPrefabScript> Read(const std::filesystem::path& file);
    static std::vector<ColorToPrefabScript> Parse(std::string_view text, const std::string& fileLabel);
};
