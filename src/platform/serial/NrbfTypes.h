#pragma once

#include <cstdint>

namespace engine {

// The record kinds of the binary serialization format that a plain class graph needs;
// every other kind is refused by the reader.
enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

// How a class member is stored; the supported subset.
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Class = 4,
    PrimitiveArray = 7,
};

// The supported primitive types, with their numbers on the wire.
enum class NrbfPrimitiveType : uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    DateTime = 13,
};

} // namespace engine
