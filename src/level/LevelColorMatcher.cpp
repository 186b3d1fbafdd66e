/*
 * Prepares the lookups from packed map colour to table row and to camera-limit corner, walking the
 * table once in order.
 */
#include "level/LevelColorMatcher.h"

#include <cmath>

#include "level/LevelMap.h"

namespace {
std::optional<uint8_t> ExactByte(float channel)
{
    // Written as a negated range test so that NaN is rejected too.
    if (!(channel >= 0.0f && channel <= 1.0f)) return std::nullopt;
    const auto v = static_cast<uint8_t>(std::lround(channel * 255.0f));
    // 0.5 scales to 127.5 and rounds to 128, but 128 / 255 is not 0.5, so no byte matches.
    if (static_cast<float>(v) / 255.0f != channel) return std::nullopt;
    return v;
}
} // namespace

std::optional<uint32_t> LevelColorMatcher::ExactRgb(const engine::Color& color)
{
    if (color.a != 1.0f) return std::nullopt;
    std::optional<uint8_t> r = ExactByte(color.r), g = ExactByte(color.g), b = ExactByte(color.b);
    if (!r || !g || !b) return std::nullopt;
    return LevelMap::Pack(*r, *g, *b, 0);
}

LevelColorMatcher::LevelColorMatcher(const std::vector<ColorToPrefabScript>& table)
{
    _kinds.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const ColorToPrefabScript& row = table[i];
        // Added before the colour test, so that _kinds keeps one entry per row and row numbers
        // index it directly.
        _kinds.push_back(ClassifyKindName(row.prefabNameToInitiate));
        std::optional<uint32_t> rgb = ExactRgb(row.color);
        if (!rgb) continue;
        // try_emplace keeps the earlier row when a colour repeats.
        _firstRow.try_emplace(*rgb, static_cast<int>(i));
        if (row.prefabNameToInitiate.find("Camera Limit Top-Left") != std::string::npos)
            _corner.try_emplace(*rgb, cornerEnum::TopLeft);
        else if (row.prefabNameToInitiate.find("Camera Limit Bottom-Right") != std::string::npos)
            _corner.try_emplace(*rgb, cornerEnum::BottomRight);
    }
}
