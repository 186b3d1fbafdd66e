#include "platform/services/AnalyticsLog.h"

#include "platform/app/BoundedFile.h"
#include "platform/serial/AtomicFile.h"
#include "platform/serial/DurableStorage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view PREFIX = "events-";
constexpr std::string_view SUFFIX = ".jsonl";
constexpr size_t MAX_STATE_BYTES = 4096;

bool FileNumber(const std::string& name, uint32_t& number)
{
    if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) return false;
    const char* first = name.data() + PREFIX.size();
    const char* last = name.data() + name.size() - SUFFIX.size();
    auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last && number > 0;
}

uint64_t SizeOf(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}
} // namespace

AnalyticsLog::AnalyticsLog(fs::path folder) : _folder(std::move(folder))
{
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) Problem("cannot create " + _folder.string() + ": " + ec.message());
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        uint32_t number = 0;
        if (FileNumber(entry.path().filename().string(), number)) _files.push_back(number);
    }
    std::sort(_files.begin(), _files.end());
    if (_files.empty()) _files.push_back(1);
    const fs::path newest = FileOf(_files.back());
    _newestSize = SizeOf(newest);
    // A line cut short by a crash is closed, so that the next one starts on its own line.
    if (_newestSize > 0) {
        std::ifstream in(newest, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(_newestSize - 1));
        if (in.get() != '\n') {
            std::ofstream(newest, std::ios::binary | std::ios::app) << '\n';
            _newestSize = SizeOf(newest);
        }
    }
    LoadSentPosition();
}

fs::path AnalyticsLog::FileOf(uint32_t number) const
{
    char name[32];
    std::snprintf(name, sizeof name, "events-%06u.jsonl", number);
    return _folder / name;
}

void AnalyticsLog::Problem(std::string text) { _problems.push_back(std::move(text)); }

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
    _sent = {_files.front(), 0};
    const fs::path file = _folder / STATE_FILE_NAME;
    const BoundedFile::Result read = BoundedFile::Read(file, MAX_STATE_BYTES);
    if (read.missing) return;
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
    _sent.offset = std::min(stored.offset, SizeOf(FileOf(stored.file)));
}

void AnalyticsLog::SaveSentPosition()
{
    const std::string text = nlohmann::json{{"file", _sent.file}, {"offset", _sent.offset}}.dump();
    try {
        ReplaceFileAtomically(_folder / STATE_FILE_NAME, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        Problem(std::string("the sent position is not kept: ") + e.what());
    }
}

bool AnalyticsLog::Append(const std::string& line)
{
    std::lock_guard lock(_mutex);
    const size_t bytes = line.size() + 1;
    if (_newestSize > 0 && _newestSize + bytes > MAX_FILE_BYTES) {
        _files.push_back(_files.back() + 1);
        _newestSize = 0;
        DropOldestFiles();
    }
    const fs::path file = FileOf(_files.back());
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) {
        Problem("cannot write analytics events to " + file.string());
        _newestSize = SizeOf(file);
        return false;
    }
    DurableStorage::Commit();
    _newestSize += bytes;
    return true;
}

void AnalyticsLog::DropOldestFiles()
{
    bool unsentDropped = false;
    while (_files.size() > MAX_FILES) {
        const uint32_t oldest = _files.front();
        if (_sent.file <= oldest) {
            unsentDropped = unsentDropped || _sent.offset < SizeOf(FileOf(oldest)) || _sent.file < oldest;
            _sent = {_files[1], 0};
        }
        std::error_code ec;
        fs::remove(FileOf(oldest), ec);
        _files.erase(_files.begin());
    }
    if (unsentDropped) {
        Problem("the oldest events were dropped to keep the folder under " + std::to_string(MAX_FILES * MAX_FILE_BYTES) + " bytes");
        SaveSentPosition();
    }
}

AnalyticsLog::Batch AnalyticsLog::NextBatch()
{
    std::lock_guard lock(_mutex);
    Batch batch;
    Position at = _sent;
    while (batch.lines.size() < MAX_BATCH_LINES) {
        const fs::path file = FileOf(at.file);
        const uint64_t size = at.file == _files.back() ? _newestSize : SizeOf(file);
        if (at.offset >= size) {
            auto next = std::upper_bound(_files.begin(), _files.end(), at.file);
            if (next == _files.end()) break;
            at = {*next, 0};
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(at.offset));
        std::string chunk(std::min<uint64_t>(size - at.offset, MAX_BATCH_BYTES), '\0');
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.resize(static_cast<size_t>(in.gcount()));
        if (chunk.empty()) break;
        size_t start = 0;
        while (batch.lines.size() < MAX_BATCH_LINES) {
            const size_t end = chunk.find('\n', start);
            if (end == std::string::npos) break;
            std::string line = chunk.substr(start, end - start);
            if (nlohmann::json::accept(line)) batch.lines.push_back(std::move(line));
            else ++batch.damaged;
            start = end + 1;
        }
        // A chunk without one whole line holds no event: skip it rather than stall on it.
        if (start == 0 && chunk.size() == MAX_BATCH_BYTES) {
            ++batch.damaged;
            start = chunk.size();
        }
        at.offset += start;
        if (start == 0) break;
        if (batch.lines.size() < MAX_BATCH_LINES && start < chunk.size()) break;
    }
    batch.end = at;
    return batch;
}

void AnalyticsLog::Confirm(const Batch& batch)
{
    std::lock_guard lock(_mutex);
    _sent = batch.end;
    if (batch.damaged > 0) Problem(std::to_string(batch.damaged) + " damaged analytics lines skipped");
    // Files before the sent position are wholly sent; the newest one keeps taking lines.
    while (_files.size() > 1 && _files.front() < _sent.file) {
        std::error_code ec;
        fs::remove(FileOf(_files.front()), ec);
        _files.erase(_files.begin());
    }
    SaveSentPosition();
}

} // namespace engine
