#pragma once
#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfigService.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

namespace engine {

struct RemoteConfigTimeouts {
    long connectMs = 5000;
    long totalMs = 10000;
};

// Fetches one JSON document, a flat object of strings, numbers and booleans, from the
// link in ServiceEndpoints, on a worker thread; the answer reaches the handlers between
// frames. The last good answer is kept in the data folder and serves while the link
// cannot be reached. A developer's remote-config.json in the data folder wins over both.
// Keys whose values are of another kind, or too long, count as absent.
class DesktopRemoteConfigService : public RemoteConfigService {
public:
    static constexpr std::string_view FILE_NAME = "remote-config.json";
    static constexpr std::string_view CACHE_FILE_NAME = "remote-config-cache.json";
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_DEPTH = 16;
    static constexpr size_t MAX_KEYS = 256;
    static constexpr size_t MAX_KEY_LENGTH = 256;
    static constexpr size_t MAX_STRING_LENGTH = 4096;

    explicit DesktopRemoteConfigService(RemoteConfigTimeouts timeouts = {});
    ~DesktopRemoteConfigService() override;

    void FetchConfigs() override;
    // Blocks until a running download has ended and its answer is queued (tests, shutdown).
    void WaitForDownload();

    struct ParseResult {
        std::optional<RemoteConfigValues> values;
        // Why the document was refused as a whole.
        std::string error;
        // Keys left out, each with the reason.
        std::vector<std::string> ignored;
    };
    static ParseResult Parse(std::string_view text);

private:
    struct Outcome {
        ParseResult parsed;
        std::string error;
        std::string cacheError;
    };
    void Download(const std::string& url, const std::filesystem::path& cache);
    // On the game thread, with what the worker found.
    void FinishDownload(Outcome outcome, const std::string& url);
    // Answers with the parsed document; false (and reported) when it was refused.
    bool Deliver(ParseResult parsed, const std::string& source);
    void CompleteFromCache(const std::string& why);
    void ReportOnce(const std::string& text);

    RemoteConfigTimeouts _timeouts;
    std::set<std::string> _reported;
    std::atomic<bool> _cancel = false;
    std::atomic<bool> _downloading = false;
    std::thread _worker;
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

} // namespace engine
