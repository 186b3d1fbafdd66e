/*
 * Builds the stream in one growing byte vector, each write appending at the end. It mirrors
 * NrbfByteReader: what is written here must be read back there with the same widths and in the
 * same order.
 */
#include "platform/serial/NrbfByteWriter.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/Utf8.h"

#include <bit>
#include <cstring>
#include <limits>

namespace engine {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian and written by copying");

template <typename T>
void NrbfByteWriter::WriteRaw(T value)
{
    // The old size is kept as an offset, not a pointer, because resize may move the buffer.
    const size_t at = _bytes.size();
    _bytes.resize(at + sizeof(T));
    std::memcpy(_bytes.data() + at, &value, sizeof(T));
}

void NrbfByteWriter::WriteInt32(int32_t value)
{
    WriteRaw(value);
}

void NrbfByteWriter::WriteString(std::string_view text)
{
    // Both checks run before the first byte is appended, so a refused string leaves the buffer
    // unchanged. The limit also keeps the prefix within the five bytes ReadString accepts.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw NrbfError("string of " + std::to_string(text.size()) + " bytes is too long to serialize");
    }
    if (!IsValidUtf8(text)) {
        throw NrbfError("string to serialize is not valid UTF-8");
    }
    auto length = static_cast<uint32_t>(text.size());
    // The loop body runs at least once, so an empty string still gets its length byte 0. A length
    // of 300 is written as 0xAC (44 with the continuation bit), then 0x02.
    do {
        const auto group = static_cast<uint8_t>(length & 0x7F);
        length >>= 7;
        WriteByte(length ? group | 0x80 : group);
    } while (length);
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void NrbfByteWriter::WritePrimitive(const NrbfPrimitive& value)
{
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                WriteByte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                WriteRaw(v.ToBinary());
            } else {
                WriteRaw(v);
            }
        },
        value);
}

} // namespace engine
