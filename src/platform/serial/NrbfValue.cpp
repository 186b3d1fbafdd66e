/*
 * Maps primitive values and types to their type number, display name and size in the stream.
 */
#include "platform/serial/NrbfValue.h"

namespace engine {

NrbfPrimitiveType NrbfPrimitiveTypeOf(const NrbfPrimitive& value)
{
    // Indexed by the variant's alternative, so the entries must follow the order of the
    // alternatives in NrbfPrimitive. The assertion below compares only the number of entries, not
    // their order.
    static constexpr NrbfPrimitiveType byIndex[] = {NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Int32,
        NrbfPrimitiveType::Int64, NrbfPrimitiveType::Single, NrbfPrimitiveType::Double, NrbfPrimitiveType::DateTime};
    static_assert(std::size(byIndex) == std::variant_size_v<NrbfPrimitive>);
    return byIndex[value.index()];
}

const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type)
{
    switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    }
    return "unknown";
}

// Must match the bytes ReadPrimitive consumes for each type, because NrbfReader uses it to bound
// array lengths.
size_t NrbfPrimitiveSize(NrbfPrimitiveType type)
{
    switch (type) {
    case NrbfPrimitiveType::Boolean: return 1;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::DateTime: return 8;
    }
    // Reached only for a number outside the enum; it is not 0 because the caller divides by it.
    return 1;
}

} // namespace engine
