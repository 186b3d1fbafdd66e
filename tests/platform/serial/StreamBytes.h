#pragma once

// Hand-built stream pieces, so that each test case shows the bytes it feeds the reader.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace streambytes {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes U8(uint8_t v) { return {v}; }

inline Bytes I32(int32_t v)
{
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

inline Bytes I64(int64_t v)
{
    Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
}

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A length-prefixed string (lengths below 128 take one byte).
inline Bytes Str(std::string_view s) { return U8(static_cast<uint8_t>(s.size())) + Text(s); }

inline Bytes Header(int32_t rootId = 1, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0)
{
    return U8(0) + I32(rootId) + I32(headerId) + I32(major) + I32(minor);
}

inline Bytes Library(int32_t id = 2, std::string_view name = "Lib") { return U8(12) + I32(id) + Str(name); }

// Class "Sample" of library 2: _flag (Boolean), _values (Int32[]), _label (String).
// The caller appends the three values.
inline Bytes SampleClass(int32_t id = 1, int32_t libraryId = 2, uint8_t valuesType = 7, uint8_t elementType = 8)
{
    return U8(5) + I32(id) + Str("Sample") + I32(3) + Str("_flag") + Str("_values") + Str("_label") + U8(0) +
        U8(valuesType) + U8(1) + U8(1) + U8(elementType) + I32(libraryId);
}

inline Bytes Ref(int32_t id) { return U8(9) + I32(id); }
inline Bytes Null() { return U8(10); }
inline Bytes StringRecord(int32_t id, std::string_view s) { return U8(6) + I32(id) + Str(s); }

inline Bytes IntArray(int32_t id, const std::vector<int32_t>& values, uint8_t type = 8)
{
    Bytes b = U8(15) + I32(id) + I32(static_cast<int32_t>(values.size())) + U8(type);
    for (int32_t v : values) {
        b = b + I32(v);
    }
    return b;
}

inline Bytes End() { return U8(11); }

// A complete, valid stream: a Sample whose array follows it and whose label is inline.
inline Bytes ValidStream()
{
    return Header() + Library() + SampleClass() + U8(1) + Ref(3) + StringRecord(4, "x") + IntArray(3, {7, 8}) + End();
}

} // namespace streambytes
