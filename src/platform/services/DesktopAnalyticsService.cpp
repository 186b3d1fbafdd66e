/*
 * Stores events on the calling thread and delivers them from one sending thread, started on
 * demand. SendCustomEvent formats a line, appends it to the log and wakes SendLoop, which reads
 * batches, posts them and confirms a batch once its post succeeds. The log is the only channel for
 * the events themselves; _pending and _idle, guarded by _wakeMutex, only tell the threads when to
 * look again. Warnings found by the sender travel back through MainThreadQueue.
 */
#include "platform/services/DesktopAnalyticsService.h"

#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceEndpoints.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

namespace engine {

DesktopAnalyticsService::DesktopAnalyticsService(AnalyticsRetryTiming timing)
    : _timing(timing), _log(Application::PersistentDataPath() / FOLDER_NAME,
          DataFolderLock::MayWrite(Application::PersistentDataPath()))
{
    ReportProblems(_log.TakeProblems());
}

DesktopAnalyticsService::~DesktopAnalyticsService()
{
    // Set before the join: it ends the loop, cuts a retry pause short and, through request.cancel,
    // reaches a post in progress. Unconfirmed lines stay in the log.
    _stop = true;
    {
        std::lock_guard lock(_wakeMutex);
        _pending = true;
    }
    _wake.notify_all();
    if (_sender.joinable()) _sender.join();
}

std::string DesktopAnalyticsService::FormatLine(const std::string& id, const std::string& eventName,
    const std::vector<AnalyticsParameter>& parameters, const std::string& utcTime)
{
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    // A name given twice keeps its first place in the table but takes the last value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { table[p.name] = value; }, p.value);
    nlohmann::ordered_json line = {{"id", id}, {"time", utcTime}, {"event", eventName}, {"parameters", table}};
    // Outside text may be broken UTF-8; replace it rather than lose the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DesktopAnalyticsService::NewId()
{
    // Two draws fill the upper and lower halves of the 64-bit seed. Each id is two 64-bit numbers
    // of 16 hex digits, so 32 characters and the terminator fit the buffer.
    static thread_local std::mt19937_64 random{std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32)};
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
        static_cast<unsigned long long>(random()));
    return text;
}

void DesktopAnalyticsService::SendCustomEvent(const std::string& eventName,
    const std::vector<AnalyticsParameter>& parameters)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = FormatLine(NewId(), eventName, parameters, time);
    Log::Message("Analytics event: " + line);
    _log.Append(line);
    ReportProblems(_log.TakeProblems());
    StartSendingIfWanted();
}

void DesktopAnalyticsService::ReportProblems(std::vector<std::string> problems)
{
    for (std::string& p : problems)
        if (_reported.insert(p).second) Log::Warning("Analytics: " + p);
}

void DesktopAnalyticsService::StartSendingIfWanted()
{
    // Until the thread exists, each event checks the conditions again; once started, it runs until
    // the destructor.
    if (!_sender.joinable()) {
        if (ServiceEndpoints::AnalyticsUrl().empty() || !_log.IsWriter()) return;
        _sender = std::thread([this] { SendLoop(); });
    }
    {
        // Both flags change under one lock, so a WaitUntilAllSent after this event cannot see an
        // idle state from before it.
        std::lock_guard lock(_wakeMutex);
        _pending = true;
        _idle = false;
    }
    _wake.notify_all();
}

bool DesktopAnalyticsService::WaitUntilAllSent(std::chrono::milliseconds bound)
{
    // A log that sends nothing (no collector, or another copy's folder) has nothing to wait for.
    if (!_sender.joinable()) return true;
    std::unique_lock lock(_wakeMutex);
    return _idleChanged.wait_for(lock, bound, [this] { return _idle; });
}

void DesktopAnalyticsService::SendLoop()
{
    std::chrono::milliseconds pause = _timing.first;
    std::vector<std::string> problems;
    while (!_stop) {
        const AnalyticsLog::Batch batch = _log.NextBatch();
        bool failed = false;
        if (!batch.lines.empty()) {
            HttpRequest request;
            request.url = ServiceEndpoints::AnalyticsUrl();
            request.contentType = "application/x-ndjson";
            for (const std::string& line : batch.lines) request.body += line + '\n';
            request.cancel = &_stop;
            const HttpResponse response = HttpClient::Perform(request);
            failed = !response.ok;
            if (failed && !_stop)
                problems.push_back("the collector " + HttpClient::ForLog(request.url) +
                                   " did not take events: " + response.error);
        }
        // A batch without lines can still move the position, past damaged ones. An end equal to
        // the sent position means nothing is left.
        const bool advanced = !failed && !(batch.end == _log.Sent());
        if (advanced) _log.Confirm(batch);
        std::vector<std::string> found = _log.TakeProblems();
        found.insert(found.end(), problems.begin(), problems.end());
        problems.clear();
        // Queued before _idle can be set, which lets WaitUntilAllSent promise it. _reported has no
        // lock, so the sender must not call ReportProblems itself.
        if (!found.empty())
            MainThreadQueue::PostAfter(0.0, _alive, [this, found = std::move(found)] { ReportProblems(found); });
        if (failed) {
            // Events that arrive meanwhile wait for the pause to end.
            std::unique_lock lock(_wakeMutex);
            // With the default timing the pauses run 2 s, 4 s, 8 s up to 256 s, then stay at 300
            // s. The unconfirmed batch is read again afterwards.
            _wake.wait_for(lock, pause, [this] { return _stop.load(); });
            pause = std::min(pause * 2, _timing.longest);
            continue;
        }
        pause = _timing.first;
        if (advanced) continue;
        std::unique_lock lock(_wakeMutex);
        // If _pending is set, an event may have arrived after NextBatch looked; the wait then
        // returns at once for another pass.
        if (!_pending) {
            _idle = true;
            _idleChanged.notify_all();
        }
        _wake.wait(lock, [this] { return _pending || _stop; });
        _pending = false;
    }
}

} // namespace engine
