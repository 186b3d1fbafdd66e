// The analytics folder is outside data: the bytes up to the first NUL are the sent
// position's file, the rest the one events file. Sending everything ends, hands on only
// whole JSON lines, and a line appended afterwards is the next and only one to send.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "platform/serial/FileCalls.h"
#include "platform/services/AnalyticsLog.h"

namespace {
// The system's file calls without syncing: scratch files need no durability, and a sync
// on each confirmation would make the fuzzer many times slower.
class UnsyncedFileCalls final : public engine::FileCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return _system.Open(path, flags, mode); }
    ssize_t Write(int fd, const void* data, size_t size) override { return _system.Write(fd, data, size); }
    int Sync(int) override { return 0; }
    int Close(int fd) override { return _system.Close(fd); }
    int Rename(const char* from, const char* to) override { return _system.Rename(from, to); }
    int Unlink(const char* path) override { return _system.Unlink(path); }

private:
    engine::FileCalls& _system = engine::FileCalls::Current();
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempFolder folder = [] {
        static UnsyncedFileCalls calls;
        engine::FileCalls::Install(&calls);
        return TempFolder();
    }();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = std::min(bytes.find('\0'), bytes.size());
    folder.Write(engine::AnalyticsLog::STATE_FILE_NAME, std::string(bytes.substr(0, cut)));
    if (cut < bytes.size()) folder.Write("events-000001.jsonl", std::string(bytes.substr(cut + 1)));

    engine::AnalyticsLog log(folder.Path());
    for (int round = 0;; ++round) {
        const auto batch = log.NextBatch();
        if (batch.lines.empty() && batch.end == log.Sent()) break;
        // Each round moves on by a line or a damaged chunk, and there are not this many.
        if (round > 10000) std::abort();
        for (const auto& line : batch.lines)
            if (line.find('\n') != std::string::npos || !nlohmann::json::accept(line)) std::abort();
        log.Confirm(batch);
    }
    if (!log.Append("{\"event\":1}")) std::abort();
    const auto batch = log.NextBatch();
    if (batch.lines.size() != 1 || batch.lines[0] != "{\"event\":1}") std::abort();
    return 0;
}
