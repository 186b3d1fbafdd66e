// Animation files and SVG sprite headers: any bytes either load or fail with a DataError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimationControllerLoader.h"
#include "platform/assets/DataError.h"
#include "platform/render/SvgHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::AnimationControllerLoader::Parse(text, "fuzz.json");
    } catch (const engine::DataError&) {
    }
    try {
        engine::SvgHeader::Parse(text, "fuzz.svg");
    } catch (const engine::DataError&) {
    }
    return 0;
}
