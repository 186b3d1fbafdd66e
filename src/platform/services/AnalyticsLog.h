#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The analytics events on disk: JSON lines in numbered files of a folder, each capped in
// size, the oldest dropped beyond a count; and the position up to which the collector has
// confirmed them, kept crash-safe, so that a restart neither loses nor repeats a line.
// Safe to use from the game thread and one sending thread.
class AnalyticsLog {
public:
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr size_t MAX_FILES = 4;
    static constexpr size_t MAX_BATCH_LINES = 50;
    static constexpr size_t MAX_BATCH_BYTES = 64 * 1024;
    static constexpr const char* STATE_FILE_NAME = "sent.json";

    struct Position {
        uint32_t file = 1;
        uint64_t offset = 0;
        bool operator==(const Position&) const = default;
    };
    struct Batch {
        std::vector<std::string> lines;
        // Where the collector's confirmation moves the sent position.
        Position end;
        // Lines and bytes that were not JSON and are skipped.
        size_t damaged = 0;
    };

    // Opens the folder; problems are kept for the caller to report (see TakeProblems).
    // A log that is not the folder's writer (another copy of the game holds it) keeps
    // nothing and sends nothing, so that no line goes out twice.
    explicit AnalyticsLog(std::filesystem::path folder, bool writer = true);
    bool IsWriter() const { return _writer; }

    // Appends one line (without its line feed); false when it could not be written.
    bool Append(const std::string& line);
    // The next unsent lines, at most MAX_BATCH_LINES and MAX_BATCH_BYTES.
    Batch NextBatch();
    // Records that the collector has the batch; files wholly sent are removed.
    void Confirm(const Batch& batch);
    Position Sent() const;
    // What went wrong since the last call, for the log.
    std::vector<std::string> TakeProblems();

    std::filesystem::path FileOf(uint32_t number) const;

private:
    void LoadSentPosition();
    void SaveSentPosition();
    void DropOldestFiles();
    void Problem(std::string text);

    mutable std::mutex _mutex;
    std::filesystem::path _folder;
    bool _writer;
    std::vector<uint32_t> _files; // ascending; the last one takes new lines
    uint64_t _newestSize = 0;
    Position _sent;
    // The sent position's file as last read or written: a change is another writer's.
    std::string _knownState;
    std::vector<std::string> _problems;
};

} // namespace engine
