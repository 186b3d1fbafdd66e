#pragma once

#include "platform/serial/NrbfValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A little-endian cursor over untrusted bytes. Every read checks the bytes left first and
// every failure throws NrbfError naming the offset, so nothing is ever read or allocated
// on the word of a length field alone.
class NrbfByteReader {
public:
    explicit NrbfByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    size_t Offset() const { return _offset; }
    size_t Remaining() const { return _bytes.size() - _offset; }

    uint8_t ReadByte();
    int32_t ReadInt32();
    // A length-prefixed UTF-8 string.
    std::string ReadString();
    NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type);
    // A primitive type number, refusing the ones this reader does not support.
    NrbfPrimitiveType ReadPrimitiveType();
    // A non-negative Int32 count of items that take at least minItemBytes each; refused
    // when the bytes left could not hold that many.
    size_t ReadCount(size_t minItemBytes, const char* what);

    // Throws NrbfError naming the offset where the last item read (or the failed one) starts.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const uint8_t* Take(size_t count, const char* what);
    template <typename T>
    T ReadRaw(const char* what);

    std::span<const uint8_t> _bytes;
    size_t _offset = 0;
    size_t _itemStart = 0;
};

} // namespace engine
