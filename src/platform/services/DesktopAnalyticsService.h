#pragma once
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

namespace engine {

// Pauses between failed posts: the first, doubled after each failure up to the longest.
struct AnalyticsRetryTiming {
    std::chrono::milliseconds first{2000};
    std::chrono::milliseconds longest{300000};
};

// Writes each event as one JSON line into the data folder's analytics log and logs it.
// When ServiceEndpoints names a collector, a sending thread posts the unsent lines to it
// in batches (newline-separated JSON), retrying with growing pauses while it fails; every
// line carries an id of its own, so a collector can drop the rare repeat that a crash
// between its answer and the saved position causes.
class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr std::string_view FOLDER_NAME = "analytics";

    explicit DesktopAnalyticsService(AnalyticsRetryTiming timing = {});
    ~DesktopAnalyticsService() override;

    void SendCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;

    // The line written for an event: {"id":...,"time":...,"event":...,"parameters":{...}}
    // with the parameters in the order given.
    static std::string FormatLine(const std::string& id, const std::string& eventName,
        const std::vector<AnalyticsParameter>& parameters, const std::string& utcTime);

    AnalyticsLog& GetLog() { return _log; }
    // Waits until the collector has every line and what the sender found is queued for
    // the game thread; false if that takes longer than `bound` (tests).
    bool WaitUntilAllSent(std::chrono::milliseconds bound);

private:
    void StartSendingIfWanted();
    void SendLoop();
    // Passes on what the log and the sender found, once each, on the game thread.
    void ReportProblems(std::vector<std::string> problems);
    std::string NewId();

    AnalyticsRetryTiming _timing;
    AnalyticsLog _log;
    std::set<std::string> _reported;
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    std::condition_variable _idleChanged;
    bool _pending = false;
    bool _idle = false;
    std::atomic<bool> _stop = false;
    std::thread _sender;
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

} // namespace engine
