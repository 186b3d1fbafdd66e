#pragma once

#include "platform/serial/NrbfValue.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Appends little-endian values in the stream's encodings.
class NrbfByteWriter {
public:
    void WriteByte(uint8_t value) { _bytes.push_back(value); }
    void WriteInt32(int32_t value);
    // Length-prefixed UTF-8; throws NrbfError for text the reader would refuse.
    void WriteString(std::string_view text);
    void WritePrimitive(const NrbfPrimitive& value);

    std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    template <typename T>
    void WriteRaw(T value);

    std::vector<uint8_t> _bytes;
};

} // namespace engine
