#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Rect.h"

namespace engine {

// The sizing attributes of an SVG document's root element: enough to know a vector
// sprite's extent without rasterising it.
struct SvgHeader {
    // Pixel size from the width and height attributes (plain numbers or "px" only).
    std::optional<float> width;
    std::optional<float> height;
    // x, y, width and height of the viewBox.
    std::optional<Rect> viewBox;

    // Throws DataError naming the file when the text has no usable root element.
    static SvgHeader Parse(std::string_view text, const std::string& file);
};

} // namespace engine
