/*
 * Escapes each message and hands it to up to three sinks: the active capture, standard error and
 * an open log file. The level functions all go through Write, which reads one process-wide state
 * that the setters and LogCapture change. Captures form a stack through their saved predecessors,
 * so they must be destroyed in the reverse order of their creation.
 */
#include "platform/app/Log.h"

#include "platform/app/PrintableText.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
struct LogState {
    std::ofstream file;
    bool echo = true;
    LogCapture* capture = nullptr;
};
LogState& State()
{
    // Built on first use, so a message from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "[message] ";
    }
}
} // namespace

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    // Messages carry outside text (file names, input lines): control characters are escaped.
    // A message of several lines (a summary) keeps its breaks, but its later lines are
    // indented, so that no text can forge a line of its own.
    std::string line;
    // For "a", a break and "b", the first round takes "a" and moves start to 2; the second finds
    // no break and takes the rest. Empty text still gives one empty line.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        line += PrintableText(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        line += '\n';
        start = end + 1;
    }
    // The capture gets the escaped text without prefix or indent, which is the form Contains and
    // Count compare with.
    if (s.capture) s.capture->_lines.push_back({level, line});
    std::string shown = line;
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 1)) shown.insert(at + 1, "  ");
    if (s.echo) std::cerr << Prefix(level) << shown << '\n';
    // std::endl flushes, so the line has left the process's buffer if it crashes right afterwards.
    if (s.file.is_open()) s.file << Prefix(level) << shown << std::endl;
}

void Log::OpenFile(const std::filesystem::path& file)
{
    LogState& s = State();
    // An ofstream that is already open refuses a second open, so the old file goes first.
    s.file.close();
    std::error_code ec;
    // A folder that cannot be made does not throw; the open below then fails and gives the
    // warning.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
    if (!s.file) std::cerr << "[warning] cannot open log file " << file.string() << '\n';
}

void Log::CloseFile() { State().file.close(); }
void Log::SetEchoToStandardError(bool echo) { State().echo = echo; }

LogCapture::LogCapture() : _previous(State().capture) { State().capture = this; }
LogCapture::~LogCapture() { State().capture = _previous; }

bool LogCapture::Contains(LogLevel level, std::string_view exactText) const
{
    for (const LogLine& l : _lines)
        if (l.level == level && l.text == exactText) return true;
    return false;
}

size_t LogCapture::Count(std::string_view exactText) const
{
    size_t n = 0;
    for (const LogLine& l : _lines)
        if (l.text == exactText) ++n;
    return n;
}

} // namespace engine
