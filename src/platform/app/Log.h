/*
 * Static functions write to one shared log state, and a LogCapture hooks itself into that state
 * for its lifetime to collect what Write produces.
 */
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

struct LogLine {
    LogLevel level;
    // Already escaped, without the level's prefix or the indent of later lines.
    std::string text;
};

// The debug log: standard error and, once opened, a file.
class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    static void SetEchoToStandardError(bool echo);
};

// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The log state holds this object's address, and a copy's destructor would restore the
    // predecessor a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view exactText) const;
    size_t Count(std::string_view exactText) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
    // The capture active before this one, or null; it receives nothing until the destructor puts
    // it back.
    LogCapture* _previous;
};

} // namespace engine
