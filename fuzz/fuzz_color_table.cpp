// The colour table is outside data: any text is read into rows a matcher can use, or
// refused with a DataError; every opaque row with exact bytes then matches its colour.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/ColorTableFile.h"
#include "level/LevelColorMatcher.h"
#include "platform/assets/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const auto rows = ColorTableFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        const LevelColorMatcher matcher(rows);
        for (const auto& row : rows) {
            const auto rgb = LevelColorMatcher::ExactRgb(row.color);
            if (rgb && row.color.a == 1.0f && matcher.FirstRow(*rgb) == LevelColorMatcher::NO_ROW) std::abort();
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
