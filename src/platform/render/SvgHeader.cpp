/*
 * Reads width, height and viewBox from an SVG's root tag by scanning the text, without an XML
 * parser. FindRootTag cuts out the attribute text, then Parse walks it one name and quoted value
 * at a time and hands the three sizing values to the number helpers. Broken markup or a bad
 * viewBox throws, while a width or height that cannot be used is just left empty.
 */
#include "platform/render/SvgHeader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/assets/DataError.h"

namespace engine {

namespace {
// The root tag must close within this many characters; text beyond them is never searched.
constexpr size_t MAX_ROOT_SEARCH = 64 * 1024;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Takes one number off the front of text, with the spaces and commas before it, so repeated calls
// walk a list. What follows stays: "12.5px" leaves "px".
std::optional<float> ParseNumber(std::string_view& text)
{
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// A length in pixels; other units are left to the rasteriser and ignored here.
std::optional<float> ParseLength(std::string_view text)
{
    std::optional<float> v = ParseNumber(text);
    if (!v || *v <= 0.0f) return std::nullopt;
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // "48px" gives 48, while "100%" leaves "%" and gives nothing.
    if (!text.empty() && text != "px") return std::nullopt;
    return v;
}

std::optional<Rect> ParseViewBox(std::string_view text)
{
    float v[4];
    for (float& f : v) {
        std::optional<float> n = ParseNumber(text);
        if (!n) return std::nullopt;
        f = *n;
    }
    if (v[2] <= 0.0f || v[3] <= 0.0f) return std::nullopt;
    // Turns origin and size into corners: "-8 -8 16 16" becomes (-8, -8) to (8, 8).
    return Rect{{v[0], v[1]}, {v[0] + v[2], v[1] + v[3]}};
}

// The text between "<svg" and its closing '>', skipping the prolog and comments.
std::string_view FindRootTag(std::string_view text, const std::string& file)
{
    size_t at = 0;
    std::string_view window = text.substr(0, MAX_ROOT_SEARCH);
    while (true) {
        at = window.find('<', at);
        if (at == std::string_view::npos) throw DataError(file, "", "no <svg> root element");
        if (window.substr(at, 4) == "<!--") {
            // Jumps over the comment whole, so a tag written inside it is not taken for the root.
            at = window.find("-->", at);
            if (at == std::string_view::npos) throw DataError(file, "", "unterminated comment");
            continue;
        }
        // The next character must end the name, or an element called svgfoo would pass.
        if (window.substr(at, 4) == "<svg" && at + 4 < window.size() &&
            (IsSpace(window[at + 4]) || window[at + 4] == '>' || window[at + 4] == '/'))
            break;
        if (window.substr(at, 2) != "<?" && window.substr(at, 2) != "<!")
            throw DataError(file, "", "the root element is not <svg>");
        // Steps off the '<' of a declaration, so the next search finds a later one instead of the
        // same one again.
        ++at;
    }
    size_t end = window.find('>', at);
    if (end == std::string_view::npos) throw DataError(file, "", "unterminated <svg> element");
    return window.substr(at + 4, end - at - 4);
}
} // namespace

SvgHeader SvgHeader::Parse(std::string_view text, const std::string& file)
{
    std::string_view tag = FindRootTag(text, file);
    SvgHeader header;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (name.empty()) break;
        if (i >= tag.size() || tag[i] != '=') throw DataError(file, std::string(name), "attribute without a value");
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) throw DataError(file, std::string(name), "unquoted value");
        char quote = tag[i++];
        // Looks for the same quote that opened the value, so the other kind may stand inside it.
        size_t valueEnd = tag.find(quote, i);
        if (valueEnd == std::string_view::npos) throw DataError(file, std::string(name), "unterminated value");
        std::string_view value = tag.substr(i, valueEnd - i);
        i = valueEnd + 1;
        if (name == "width") header.width = ParseLength(value);
        else if (name == "height") header.height = ParseLength(value);
        else if (name == "viewBox") {
            header.viewBox = ParseViewBox(value);
            if (!header.viewBox) throw DataError(file, "viewBox", "expected four numbers with a positive size");
        }
    }
    return header;
}

} // namespace engine
