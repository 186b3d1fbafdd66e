#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "level/ColorToPrefabScript.h"
#include "level/levelKindEnum.h"

// Answers, per opaque map colour, which colour-table row it selects. A row matches a pixel
// when its red, green and blue equal the pixel's exactly as floats and its opacity is 1.
// Since an 8-bit channel v reads as v / 255 and that is one-to-one, the float comparison
// is done once per row, here, and pixels are then looked up by their bytes.
class LevelColorMatcher {
public:
    static constexpr int NO_ROW = -1;
    enum class cornerEnum : uint8_t { None, TopLeft, BottomRight };

    explicit LevelColorMatcher(const std::vector<ColorToPrefabScript>& table);

    // The first matching row, or NO_ROW.
    int FirstRow(uint32_t rgb) const
    {
        auto it = _firstRow.find(rgb);
        return it == _firstRow.end() ? NO_ROW : it->second;
    }
    // The working-area corner named by the first matching row that names one.
    cornerEnum Corner(uint32_t rgb) const
    {
        auto it = _corner.find(rgb);
        return it == _corner.end() ? cornerEnum::None : it->second;
    }
    levelKindEnum KindOfRow(int row) const { return _kinds[size_t(row)]; }

    // The bytes whose reading equals the colour exactly, or none (such a row never matches).
    static std::optional<uint32_t> ExactRgb(const engine::Color& color);

private:
    std::unordered_map<uint32_t, int> _firstRow;
    std::unordered_map<uint32_t, cornerEnum> _corner;
    std::vector<levelKindEnum> _kinds;
};
