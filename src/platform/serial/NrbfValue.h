#pragma once

#include "platform/serial/DateTime.h"
#include "platform/serial/NrbfTypes.h"

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

using NrbfPrimitive = std::variant<bool, int32_t, int64_t, float, double, DateTime>;

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

// Names another node of the same document by its object id.
struct NrbfReference {
    int32_t id = 0;
    bool operator==(const NrbfReference&) const = default;
};

// One member value: primitives inline, everything else null or by reference.
using NrbfValue = std::variant<NrbfPrimitive, NrbfNull, NrbfReference>;

struct NrbfPrimitiveArray {
    NrbfPrimitiveType elementType = NrbfPrimitiveType::Int32;
    std::vector<NrbfPrimitive> elements;
    bool operator==(const NrbfPrimitiveArray&) const = default;
};

NrbfPrimitiveType NrbfPrimitiveTypeOf(const NrbfPrimitive& value);
const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type);
// Bytes one value of the type takes on the wire.
size_t NrbfPrimitiveSize(NrbfPrimitiveType type);

} // namespace engine
