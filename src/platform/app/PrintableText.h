#pragma once
#include <string>
#include <string_view>

namespace engine {

// Outside text made safe for a terminal or a log file: control characters (escape
// sequences, line breaks, carriage returns) become \xNN, so a bad line cannot forge log
// lines or drive the terminal. Other bytes, UTF-8 included, pass unchanged.
std::string PrintableText(std::string_view text);

} // namespace engine
