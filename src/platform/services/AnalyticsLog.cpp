/*
 * Keeps analytics events as JSON lines in numbered files and hands them out in batches for
 * sending. Append adds to the newest file and starts another when it is full. NextBatch reads on
 * from the sent position without moving it; Confirm then moves it, deletes the files wholly behind
 * it and stores it in a small state file, so unconfirmed events are offered again. One mutex
 * guards the file list, the newest file's size, the sent position and the collected problem texts.
 */
#include "platform/services/AnalyticsLog.h"

#include "platform/app/BoundedFile.h"
#include "platform/serial/AtomicFile.h"
#include "platform/serial/DurableStorage.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view PREFIX = "events-";
constexpr std::string_view SUFFIX = ".jsonl";
constexpr size_t MAX_STATE_BYTES = 4096;

// Accepts a name only if everything between prefix and suffix is a positive number that fits 32
// bits: "events-000012.jsonl" gives 12, while "events-12a.jsonl" fails because parsing stops
// before the suffix.
bool FileNumber(const std::string& name, uint32_t& number)
{
    if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) return false;
    const char* first = name.data() + PREFIX.size();
    const char* last = name.data() + name.size() - SUFFIX.size();
    auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last && number > 0;
}

// An unreadable or missing file counts as 0 bytes, so NextBatch finds nothing left in it and moves
// on.
uint64_t SizeOf(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The event files are ours: a link or anything but a regular file is not read or written.
class EventFile {
public:
    EventFile(const fs::path& file, int flags) : _fd(RegularFile::Open(file, flags, RegularFile::Links::Refuse, _error)) {}
    ~EventFile()
    {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor twice.
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;
    bool Ok() const { return _fd >= 0; }
    const std::string& Error() const { return _error; }
    // A single write may take only part of the bytes, so the loop goes on with the rest. A result
    // of 0 counts as failure; retrying it could loop forever.
    bool Append(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }
    // Returns fewer bytes than asked for at the end of the file or on an error, and an empty
    // string when nothing could be read.
    std::string ReadAt(uint64_t offset, size_t size)
    {
        std::string bytes(size, '\0');
        size_t done = 0;
        while (done < size) {
            const ssize_t got = ::pread(_fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        bytes.resize(done);
        return bytes;
    }

private:
    // Must stay declared before _fd: members are initialised in this order, and Open fills this
    // text while _fd is being initialised.
    std::string _error;
    int _fd;
};
} // namespace

// Without the writer role the file list stays empty, which is why Append and NextBatch return
// before touching it.
AnalyticsLog::AnalyticsLog(fs::path folder, bool writer) : _folder(std::move(folder)), _writer(writer)
{
    if (!_writer) {
        Problem("another copy of the game holds the data folder: this copy's events are logged, not kept or sent");
        return;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) Problem("cannot create " + _folder.string() + ": " + ec.message());
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        uint32_t number = 0;
        if (FileNumber(entry.path().filename().string(), number)) _files.push_back(number);
    }
    std::sort(_files.begin(), _files.end());
    // A writer's list holds at least one number from here on, so front() and back() are valid. The
    // file itself is created by the first Append.
    if (_files.empty()) _files.push_back(1);
    const fs::path newest = FileOf(_files.back());
    _newestSize = SizeOf(newest);
    // A line cut short by a crash is closed, so that the next one starts on its own line.
    if (_newestSize > 0) {
        EventFile file(newest, O_RDWR | O_APPEND);
        if (!file.Ok()) {
            Problem(newest.string() + ": " + file.Error() + "; it is left alone");
        } else if (file.ReadAt(_newestSize - 1, 1) != "\n") {
            file.Append("\n");
            // Measured again rather than raised by one, since the append may have failed.
            _newestSize = SizeOf(newest);
        }
    }
    LoadSentPosition();
}

// Pads to six digits, so 7 becomes "events-000007.jsonl". Larger numbers get wider names, so files
// are ordered by number and not by name.
fs::path AnalyticsLog::FileOf(uint32_t number) const
{
    char name[32];
    std::snprintf(name, sizeof name, "events-%06u.jsonl", number);
    return _folder / name;
}

// Takes no lock: outside the constructor, callers already hold _mutex.
void AnalyticsLog::Problem(std::string text) { _problems.push_back(std::move(text)); }

// Empties the list as it returns it, so a problem is handed over once.
std::vector<std::string> AnalyticsLog::TakeProblems()
{
    std::lock_guard lock(_mutex);
    return std::exchange(_problems, {});
}

AnalyticsLog::Position AnalyticsLog::Sent() const
{
    std::lock_guard lock(_mutex);
    return _sent;
}

void AnalyticsLog::LoadSentPosition()
{
    // The fallback that every early return below leaves in place: the start of the oldest file.
    _sent = {_files.front(), 0};
    const fs::path file = _folder / STATE_FILE_NAME;
    const BoundedFile::Result read = BoundedFile::Read(file, MAX_STATE_BYTES, RegularFile::Links::Refuse);
    // The raw text is remembered so that SaveSentPosition can tell whether someone else has
    // rewritten the state file since.
    _knownState = read.bytes.value_or("");
    if (read.missing) return;
    // Parsing is told not to throw; bad text gives a discarded value, which fails the is_object
    // test below.
    const nlohmann::json state = read.bytes ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
    if (!state.is_object() || !state.contains("file") || !state.contains("offset") ||
        !state["file"].is_number_unsigned() || !state["offset"].is_number_unsigned() ||
        state["file"].get<uint64_t>() > UINT32_MAX) {
        Problem((read.bytes ? file.string() + ": damaged" : read.error) + "; events are sent again from the oldest file");
        return;
    }
    const Position stored{state["file"].get<uint32_t>(), state["offset"].get<uint64_t>()};
    // A position in a file that is gone means that file was sent (or dropped) entirely.
    if (stored.file < _files.front()) return;
    if (std::find(_files.begin(), _files.end(), stored.file) == _files.end()) {
        Problem(file.string() + ": names a file that does not exist; events are sent again from the oldest file");
        return;
    }
    _sent = stored;
    // With 900 stored but only 700 bytes in the file, reading resumes at 700; otherwise lines
    // appended between 700 and 900 would be passed over.
    _sent.offset = std::min(stored.offset, SizeOf(FileOf(stored.file)));
}

void AnalyticsLog::SaveSentPosition()
{
    // Another writer of the folder may have got further: the position never goes back.
    const BoundedFile::Result read = BoundedFile::Read(_folder / STATE_FILE_NAME, MAX_STATE_BYTES, RegularFile::Links::Refuse);
    const bool changed = read.bytes && *read.bytes != _knownState;
    const nlohmann::json stored = changed ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
    if (stored.is_object() && stored.value("file", nlohmann::json()).is_number_unsigned() &&
        stored.value("offset", nlohmann::json()).is_number_unsigned() && stored["file"].get<uint64_t>() <= UINT32_MAX) {
        const Position onDisk{stored["file"].get<uint32_t>(), stored["offset"].get<uint64_t>()};
        const bool known = std::find(_files.begin(), _files.end(), onDisk.file) != _files.end() &&
            onDisk.offset <= SizeOf(FileOf(onDisk.file));
        // Compares the file first, then the offset: {3, 10} is further than {2, 900}.
        if (known && std::tie(onDisk.file, onDisk.offset) > std::tie(_sent.file, _sent.offset)) _sent = onDisk;
    }
    const std::string text = nlohmann::json{{"file", _sent.file}, {"offset", _sent.offset}}.dump();
    try {
        ReplaceFileAtomically(_folder / STATE_FILE_NAME, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        // Updated only after a successful replace, so it keeps matching what this object last read
        // or wrote.
        _knownState = text;
    } catch (const std::exception& e) {
        Problem(std::string("the sent position is not kept: ") + e.what());
    }
}

// The line must contain no newline, because NextBatch splits on it. A copy that is not the writer
// reports success and stores nothing.
bool AnalyticsLog::Append(const std::string& line)
{
    std::lock_guard lock(_mutex);
    if (!_writer) return true;
    const size_t bytes = line.size() + 1;
    // A line longer than the limit still goes into an empty file; without the first test it would
    // abandon that file and start another.
    if (_newestSize > 0 && _newestSize + bytes > MAX_FILE_BYTES) {
        _files.push_back(_files.back() + 1);
        _newestSize = 0;
        DropOldestFiles();
    }
    fs::path file = FileOf(_files.back());
    std::optional<EventFile> out(std::in_place, file, O_WRONLY | O_APPEND | O_CREAT);
    if (!out->Ok()) {
        // Something that is not ours sits under the newest name: go on in the next file.
        Problem(file.string() + ": " + out->Error() + "; events go on in the next file");
        _files.push_back(_files.back() + 1);
        _newestSize = 0;
        DropOldestFiles();
        file = FileOf(_files.back());
        out.emplace(file, O_WRONLY | O_APPEND | O_CREAT);
    }
    if (!out->Ok() || !out->Append(line + '\n')) {
        Problem("cannot write analytics events to " + file.string() + (out->Ok() ? "" : ": " + out->Error()));
        // Part of the line may have reached the file, so the size is taken from the disk.
        _newestSize = SizeOf(file);
        return false;
    }
    DurableStorage::Commit();
    _newestSize += bytes;
    return true;
}

// Runs with _mutex held, after a new number has joined the list.
void AnalyticsLog::DropOldestFiles()
{
    bool unsentDropped = false;
    while (_files.size() > MAX_FILES) {
        const uint32_t oldest = _files.front();
        if (_sent.file <= oldest) {
            // The size must be read before the file is removed. With 500 bytes in the file, a
            // position at 200 means unsent events are lost, while one at 500 means none are.
            unsentDropped = unsentDropped || _sent.offset < SizeOf(FileOf(oldest)) || _sent.file < oldest;
            _sent = {_files[1], 0};
        }
        std::error_code ec;
        fs::remove(FileOf(oldest), ec);
        _files.erase(_files.begin());
    }
    // If only sent events went, nothing needs saving: a stored position in a removed file loads as
    // the start of the oldest one left.
    if (unsentDropped) {
        Problem("the oldest events were dropped to keep the folder under " + std::to_string(MAX_FILES * MAX_FILE_BYTES) + " bytes");
        SaveSentPosition();
    }
}

// Works on a copy of the sent position, so calling again without Confirm starts from the same
// place.
AnalyticsLog::Batch AnalyticsLog::NextBatch()
{
    std::lock_guard lock(_mutex);
    Batch batch;
    if (!_writer) return batch;
    Position at = _sent;
    while (batch.lines.size() < MAX_BATCH_LINES) {
        const fs::path file = FileOf(at.file);
        const uint64_t size = at.file == _files.back() ? _newestSize : SizeOf(file);
        if (at.offset >= size) {
            // Numbers may have gaps, so the next file is searched for in the sorted list: with
            // files 3 and 5, 5 follows 3.
            auto next = std::upper_bound(_files.begin(), _files.end(), at.file);
            if (next == _files.end()) break;
            at = {*next, 0};
            continue;
        }
        EventFile in(file, O_RDONLY);
        if (!in.Ok()) {
            Problem(file.string() + ": " + in.Error() + "; its events are skipped");
            auto next = std::upper_bound(_files.begin(), _files.end(), at.file);
            if (next == _files.end()) break;
            at = {*next, 0};
            continue;
        }
        const std::string chunk = in.ReadAt(at.offset, static_cast<size_t>(std::min<uint64_t>(size - at.offset, MAX_BATCH_BYTES)));
        if (chunk.empty()) break;
        size_t start = 0;
        while (batch.lines.size() < MAX_BATCH_LINES) {
            const size_t end = chunk.find('\n', start);
            if (end == std::string::npos) break;
            std::string line = chunk.substr(start, end - start);
            if (nlohmann::json::accept(line)) batch.lines.push_back(std::move(line));
            else ++batch.damaged;
            // Damaged lines are stepped over too, so they are counted but do not hold up later
            // ones.
            start = end + 1;
        }
        // A chunk without one whole line holds no event: skip it rather than stall on it.
        if (start == 0 && chunk.size() == MAX_BATCH_BYTES) {
            ++batch.damaged;
            start = chunk.size();
        }
        // Moves past whole lines only: if the last newline of a 100-byte chunk is at index 79, the
        // offset grows by 80 and the other 20 bytes are left unread.
        at.offset += start;
        if (start == 0) break;
        // A chunk used up to its last byte lets the loop read more; a cut-off tail ends the batch.
        if (batch.lines.size() < MAX_BATCH_LINES && start < chunk.size()) break;
    }
    batch.end = at;
    return batch;
}

// Call it once the batch has been dealt with, since its lines are not offered again after the
// position moves.
void AnalyticsLog::Confirm(const Batch& batch)
{
    std::lock_guard lock(_mutex);
    _sent = batch.end;
    if (batch.damaged > 0) Problem(std::to_string(batch.damaged) + " damaged analytics lines skipped");
    // Files before the sent position are wholly sent; the newest one keeps taking lines.
    while (_files.size() > 1 && _files.front() < _sent.file) {
        std::error_code ec;
        // A file that cannot be removed only leaves the list; the constructor finds it again at
        // the next start.
        fs::remove(FileOf(_files.front()), ec);
        _files.erase(_files.begin());
    }
    SaveSentPosition();
}

} // namespace engine
