/*
 * Copies text byte by byte, writing control bytes as hex escapes.
 */
#include "platform/app/PrintableText.h"

namespace engine {

std::string PrintableText(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and get escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        out += "\\x";
        // A line break, 0x0a, gives the digits 0 and a.
        out += HEX[byte >> 4];
        out += HEX[byte & 0xf];
    }
    return out;
}

} // namespace engine
