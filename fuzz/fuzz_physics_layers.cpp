// The physics layer table is outside data: any text is read or refused with a DataError.
#include <cstdint>
#include <string_view>

#include "platform/assets/DataError.h"
#include "platform/physics/PhysicsLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        engine::PhysicsLayers::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::DataError&) {
    }
    return 0;
}
