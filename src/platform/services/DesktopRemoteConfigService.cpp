/*
 * Settles each fetch from one of three sources: a local file if it exists, else a download, else
 * the copy cached from an earlier download. FetchConfigs picks the source, Download does the
 * network, parsing and disk work on the worker thread, and FinishDownload continues on the game
 * thread. All sources go through Parse and Deliver, so the same limits hold for them. The worker
 * touches neither the handlers nor _reported, which is why those need no lock; the two threads
 * share only the atomic flags and the queue.
 */
#include "platform/services/DesktopRemoteConfigService.h"

#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"
#include "platform/serial/AtomicFile.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceEndpoints.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Deepest nesting of brackets outside strings; the parser never sees a deeper document.
size_t NestingDepth(std::string_view text)
{
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // brackets after it are not miscounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // For {"a":[1]} the depth goes 1, 2 and back to 0, and the result is 2.
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A closing bracket without an opening one is not counted, since the unsigned depth
            // would wrap around; the parser refuses such text later.
            --depth;
        }
    }
    return deepest;
}

// The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative there
// and pass for control characters.
bool HasControlCharacter(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}
} // namespace

DesktopRemoteConfigService::DesktopRemoteConfigService(RemoteConfigTimeouts timeouts) : _timeouts(timeouts) {}

DesktopRemoteConfigService::~DesktopRemoteConfigService()
{
    // The flag must be set before the join, so that a running transfer gives up instead of using
    // its whole timeout. The join must come before the members go, because the worker uses them.
    // An answer still queued afterwards is dropped, as its guard _alive has expired.
    _cancel = true;
    WaitForDownload();
}

DesktopRemoteConfigService::ParseResult DesktopRemoteConfigService::Parse(std::string_view text)
{
    ParseResult result;
    // Checked before parsing, so that the nesting of the input cannot decide how much work or
    // memory the parser spends on it.
    if (NestingDepth(text) > MAX_DEPTH) {
        result.error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return result;
    }
    // With exceptions turned off, bad input gives a discarded value, which the next check turns
    // into an error.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!document.is_object()) {
        result.error = "the top level must be an object";
        return result;
    }
    if (document.size() > MAX_KEYS) {
        result.error = "more than " + std::to_string(MAX_KEYS) + " keys";
        return result;
    }
    RemoteConfigValues values;
    for (const auto& [key, value] : document.items()) {
        // The message leaves the key itself out, as it may be huge or unprintable. Lengths are
        // counted in bytes, so a non-ASCII character uses up more than one.
        if (key.empty() || key.size() > MAX_KEY_LENGTH || HasControlCharacter(key)) {
            result.ignored.push_back("a key that is empty, longer than " + std::to_string(MAX_KEY_LENGTH) +
                " characters or holds control characters");
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > MAX_STRING_LENGTH || HasControlCharacter(text))
                result.ignored.push_back("\"" + key + "\": longer than " + std::to_string(MAX_STRING_LENGTH) +
                    " characters or holds control characters");
            else
                values.emplace(key, text);
        } else if (value.is_boolean()) {
            values.emplace(key, value.get<bool>());
        } else if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX)) {
            values.emplace(key, value.get<int64_t>());
        } else if (value.is_number()) {
            values.emplace(key, value.get<double>());
        } else {
            result.ignored.push_back("\"" + key + "\": not a string, a number or a boolean");
        }
    }
    // Set only here, so a present value means the document was accepted, even if it is an empty
    // object or every key was ignored.
    result.values = std::move(values);
    return result;
}

void DesktopRemoteConfigService::ReportOnce(const std::string& text)
{
    // insert tells whether the text is new, so a problem that returns with every fetch is logged
    // once per service object.
    if (_reported.insert(text).second) Log::Warning("Remote configuration: " + text);
}

// Ignored keys do not make the fetch fail. When this returns false no handler has been called, and
// the caller still has to complete the fetch.
bool DesktopRemoteConfigService::Deliver(ParseResult parsed, const std::string& source)
{
    if (!parsed.values) {
        ReportOnce(source + ": " + parsed.error);
        return false;
    }
    for (const std::string& key : parsed.ignored) ReportOnce(source + ": ignored " + key);
    CompleteFetch({true, ""}, std::move(*parsed.values));
    return true;
}

void DesktopRemoteConfigService::CompleteFromCache(const std::string& why)
{
    const std::filesystem::path cache = Application::PersistentDataPath() / CACHE_FILE_NAME;
    const BoundedFile::Result read = BoundedFile::Read(cache, MAX_FILE_BYTES);
    // A good cached copy counts as a successful fetch, and the handlers do not see why the
    // download failed. If the copy is refused, Deliver has reported it and the fetch fails below
    // with the download's error.
    if (read.bytes && Deliver(Parse(*read.bytes), cache.string())) return;
    // A missing cache is normal before the first good download, so it is not reported.
    if (!read.bytes && !read.missing) ReportOnce(read.error);
    CompleteFetch({false, why}, {});
}

void DesktopRemoteConfigService::FetchConfigs()
{
    const std::filesystem::path file = Application::PersistentDataPath() / FILE_NAME;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // The developer's own values; read now, answered between frames like a download.
        const BoundedFile::Result read = BoundedFile::Read(file, MAX_FILE_BYTES);
        // Posted rather than called, so that no handler runs inside FetchConfigs, whichever source
        // answers.
        MainThreadQueue::PostAfter(0.0, _alive, [this, read, source = file.string()] {
            if (!read.bytes) ReportOnce(read.error);
            if (!read.bytes || !Deliver(Parse(*read.bytes), source)) CompleteFetch({false, source + " not read"}, {});
        });
        return;
    }
    const std::string url = ServiceEndpoints::RemoteConfigUrl();
    if (url.empty()) {
        MainThreadQueue::PostAfter(0.0, _alive, [this] { CompleteFetch({false, "no remote configuration link"}, {}); });
        return;
    }
    // A download under way answers every handler registered by the time it ends.
    if (_downloading) return;
    // The previous worker may have finished without being joined, and assigning to a joinable
    // std::thread ends the program. The wait is short, because clearing _downloading is the last
    // thing Download does.
    WaitForDownload();
    _downloading = true;
    // The cache path is worked out here, on the calling thread, and handed to the worker as a
    // copy.
    _worker = std::thread([this, url, cache = Application::PersistentDataPath() / CACHE_FILE_NAME] {
        Download(url, cache);
    });
}

void DesktopRemoteConfigService::Download(const std::string& url, const std::filesystem::path& cache)
{
    HttpRequest request;
    request.url = url;
    request.headers = {"Accept: application/json"};
    request.connectTimeoutMs = _timeouts.connectMs;
    request.totalTimeoutMs = _timeouts.totalMs;
    request.maxResponseBytes = MAX_FILE_BYTES;
    request.cancel = &_cancel;
    const HttpResponse response = HttpClient::Perform(request);
    Outcome outcome;
    outcome.error = response.error;
    if (response.ok) {
        // Parsed on the worker to spare the frame. After a failed transfer parsed.values stays
        // empty, which is how FinishDownload knows to turn to the cache.
        outcome.parsed = Parse(response.body);
        if (!outcome.parsed.values) outcome.error = outcome.parsed.error;
    }
    // Kept on this thread so that no frame waits for the disk.
    if (outcome.parsed.values && DataFolderLock::MayWrite(cache.parent_path())) {
        try {
            ReplaceFileAtomically(cache, std::span(reinterpret_cast<const uint8_t*>(response.body.data()),
                                             response.body.size()));
        } catch (const std::exception& e) {
            // A failed write is only noted: the values just fetched are still delivered.
            outcome.cacheError = std::string("the answer is not kept for offline use: ") + e.what();
        }
    }
    // The lambda is mutable because it moves its captured outcome on.
    MainThreadQueue::PostAfter(0.0, _alive, [this, outcome = std::move(outcome), url]() mutable {
        FinishDownload(std::move(outcome), url);
    });
    _downloading = false;
}

void DesktopRemoteConfigService::FinishDownload(Outcome outcome, const std::string& url)
{
    if (!outcome.cacheError.empty()) ReportOnce(outcome.cacheError);
    if (outcome.parsed.values) {
        Deliver(std::move(outcome.parsed), HttpClient::ForLog(url));
        return;
    }
    ReportOnce(HttpClient::ForLog(url) + ": " + outcome.error);
    CompleteFromCache(outcome.error);
}

void DesktopRemoteConfigService::WaitForDownload()
{
    // Not joinable before the first download or after an earlier join, so repeated calls do
    // nothing.
    if (_worker.joinable()) _worker.join();
}

} // namespace engine
