/*
 * Decodes primitives, strings and counts from a byte span by moving one cursor forward. Reads end
 * up in Take, which checks the bytes left, remembers where the item starts and advances; ReadRaw
 * copies a fixed-size value from there. Checks on a value's content come after its bytes are
 * taken, so Fail still names the start of the item just read.
 */
#include "platform/serial/NrbfByteReader.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/Utf8.h"

#include <bit>
#include <cstring>

namespace engine {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian and read by copying");

void NrbfByteReader::Fail(const std::string& problem) const
{
    throw NrbfError("at byte " + std::to_string(_itemStart) + ": " + problem);
}

const uint8_t* NrbfByteReader::Take(size_t count, const char* what)
{
    // Set before the check, so that a truncated item is reported at its own start rather than at
    // the previous item's.
    _itemStart = _offset;
    // Comparing with what is left, instead of adding count to _offset, cannot overflow for a huge
    // count.
    if (count > Remaining()) {
        Fail(std::string("truncated: ") + what + " needs " + std::to_string(count) + " bytes, " +
            std::to_string(Remaining()) + " left");
    }
    const uint8_t* start = _bytes.data() + _offset;
    _offset += count;
    return start;
}

template <typename T>
T NrbfByteReader::ReadRaw(const char* what)
{
    T value;
    // Copying instead of casting the pointer matters because a value may start at an unaligned
    // address in the stream.
    std::memcpy(&value, Take(sizeof(T), what), sizeof(T));
    return value;
}

uint8_t NrbfByteReader::ReadByte()
{
    return ReadRaw<uint8_t>("a byte");
}

int32_t NrbfByteReader::ReadInt32()
{
    return ReadRaw<int32_t>("an Int32");
}

std::string NrbfByteReader::ReadString()
{
    // The length is 7 bits per byte, low group first, at most five bytes for an Int32.
    uint32_t length = 0;
    // For example, the bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0;; shift += 7) {
        const uint8_t group = ReadRaw<uint8_t>("a string length");
        // The fifth byte can add only bits 28 to 30 of a non-negative Int32, hence at most 0x07.
        // The test also refuses a continuation bit there, which ends the loop after five bytes at
        // the latest.
        if (shift == 28 && group > 0x07) {
            Fail("string length exceeds the Int32 range");
        }
        length |= static_cast<uint32_t>(group & 0x7F) << shift;
        if (!(group & 0x80)) {
            break;
        }
    }
    const auto* start = reinterpret_cast<const char*>(Take(length, "a string"));
    std::string text(start, length);
    if (!IsValidUtf8(text)) {
        Fail("string is not valid UTF-8");
    }
    return text;
}

NrbfPrimitive NrbfByteReader::ReadPrimitive(NrbfPrimitiveType type)
{
    switch (type) {
    case NrbfPrimitiveType::Boolean: {
        const uint8_t flag = ReadRaw<uint8_t>("a Boolean");
        if (flag > 1) {
            Fail("Boolean byte is " + std::to_string(flag) + ", not 0 or 1");
        }
        return flag == 1;
    }
    case NrbfPrimitiveType::Int32: return ReadRaw<int32_t>("an Int32");
    case NrbfPrimitiveType::Int64: return ReadRaw<int64_t>("an Int64");
    case NrbfPrimitiveType::Single: return ReadRaw<float>("a Single");
    case NrbfPrimitiveType::Double: return ReadRaw<double>("a Double");
    case NrbfPrimitiveType::DateTime: {
        const auto moment = DateTime::FromBinary(ReadRaw<uint64_t>("a DateTime"));
        if (!moment) {
            Fail("DateTime lies beyond the year 9999");
        }
        return *moment;
    }
    }
    // Reached only for a number that is not an enumerator, since each case above returns or
    // throws.
    Fail("unsupported primitive type");
}

NrbfPrimitiveType NrbfByteReader::ReadPrimitiveType()
{
    const uint8_t number = ReadRaw<uint8_t>("a primitive type");
    switch (static_cast<NrbfPrimitiveType>(number)) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::Single:
    case NrbfPrimitiveType::DateTime: return static_cast<NrbfPrimitiveType>(number);
    }
    Fail("unsupported primitive type " + std::to_string(number));
}

// minItemBytes must not be 0, because it divides the bytes left. With 7 bytes left and items of at
// least 2, a count of 3 passes and 4 is refused; dividing also avoids the overflow that
// multiplying the count could bring.
size_t NrbfByteReader::ReadCount(size_t minItemBytes, const char* what)
{
    const int32_t count = ReadInt32();
    if (count < 0) {
        Fail(std::string("negative ") + what + " count " + std::to_string(count));
    }
    if (static_cast<size_t>(count) > Remaining() / minItemBytes) {
        Fail("declares " + std::to_string(count) + " " + what + "s but only " + std::to_string(Remaining()) +
            " bytes are left");
    }
    return static_cast<size_t>(count);
}

} // namespace engine
