// Analytics lines posted to a collector on the loopback address: batches, retries, and
// restarts that neither lose nor repeat a line.
#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "ChildProcess.h"
#include "LoopbackHttpServer.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceEndpoints.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

using namespace engine;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Runs the real service against a folder of its own. The queue, the endpoints and the data path
// are global, so they are set up before and put back after each test.
class AnalyticsUploadTest : public ::testing::Test {
protected:
    AnalyticsUploadTest()
    {
        MainThreadQueue::Clear();
        Application::SetPersistentDataPath(folder.Path());
    }
    ~AnalyticsUploadTest() override
    {
        // The service goes first, while its folder and endpoint still stand; the members
        // themselves are destroyed after this body.
        analytics.reset();
        ServiceEndpoints::SetFromData("", "");
        Application::SetPersistentDataPath({});
        MainThreadQueue::Clear();
    }
    void Start(const std::string& collector)
    {
        // The endpoint has to be set before the service is built. Calling Start again in one test
        // plays a restart of the game: the folder stays, so the new service finds the lines left
        // by the old one.
        ServiceEndpoints::SetFromData("", collector);
        // Retry waits of a few milliseconds keep the tests with refused posts short.
        analytics.emplace(AnalyticsRetryTiming{std::chrono::milliseconds(1), std::chrono::milliseconds(4)});
    }
    void SendLevels(int first, int last)
    {
        for (int level = first; level <= last; ++level) analytics->SendCustomEvent("Level Started", {{"Level Nr", level}});
    }
    // The level numbers of every line of the accepted posts, in arrival order.
    static std::vector<int> Levels(const std::vector<LoopbackHttpServer::Request>& accepted)
    {
        // A body holds one JSON object per line. A line that doesn't parse throws and fails the
        // test, so damaged output can't slip through as a missing number.
        std::vector<int> levels;
        for (const auto& request : accepted) {
            std::istringstream lines(request.body);
            for (std::string line; std::getline(lines, line);)
                levels.push_back(nlohmann::json::parse(line)["parameters"]["Level Nr"].get<int>());
        }
        return levels;
    }
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }

    // A limit for slow machines, not a pause: the waits end as soon as their condition holds.
    static constexpr std::chrono::seconds BOUND{20};
    TempFolder folder;
    LogCapture log;
    // Optional, so a test can end the service and start another within one fixture.
    std::optional<DesktopAnalyticsService> analytics;
};

TEST_F(AnalyticsUploadTest, LinesGoOutInBatchesInOrder)
{
    std::mutex mutex;
    std::vector<LoopbackHttpServer::Request> accepted;
    // The handler runs on the server's thread, which is why it takes a lock.
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request& r) {
        std::lock_guard lock(mutex);
        accepted.push_back(r);
        return Reply{204, ""};
    });
    Start(server.Url("/collect"));
    SendLevels(1, 120);
    ASSERT_TRUE(analytics->WaitUntilAllSent(BOUND));
    analytics.reset();
    const auto requests = server.Requests();
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_NE(r.headers.find("Content-Type: application/x-ndjson"), std::string::npos);
    }
    // Compares order as well as content, so a lost, repeated or swapped line fails.
    EXPECT_EQ(Levels(requests), Range(1, 120));
    // Each line begins with its id; the text compared is seven characters long.
    EXPECT_EQ(requests.front().body.substr(0, 7), "{\"id\":\"");
    // The batches are at most 50 lines each, so at least three posts carried them.
    for (const auto& r : requests) EXPECT_LE(std::count(r.body.begin(), r.body.end(), '\n'), 50);
}

TEST_F(AnalyticsUploadTest, FailedPostsAreRetriedWithTheSameLines)
{
    std::atomic<int> calls = 0;
    // The first two posts are refused and the third is taken. The counter is atomic because the
    // server's thread changes it.
    LoopbackHttpServer server([&](const auto&) { return ++calls <= 2 ? Reply{500, ""} : Reply{200, ""}; });
    Start(server.Url());
    SendLevels(1, 3);
    // Waits for the lines to be accepted, so the refused posts are over by now.
    ASSERT_TRUE(analytics->WaitUntilAllSent(BOUND));
    // The failure is told once, between frames.
    MainThreadQueue::RunDue(0.0);
    analytics.reset();
    const auto requests = server.Requests();
    // Two refusals and at least one success. There may be more, as the first post can leave before
    // all three lines are written.
    ASSERT_GE(requests.size(), 3u);
    // A retry carries the refused lines again, ids and all, ahead of any newer ones.
    EXPECT_EQ(requests[2].body.substr(0, requests[0].body.size()), requests[0].body);
    // Posts 0 and 1 were refused, so counting starts at index 2. From there each level has to
    // appear exactly once.
    EXPECT_EQ(Levels({requests.begin() + 2, requests.end()}), Range(1, 3));
    // Two posts failed, yet one message is expected.
    EXPECT_EQ(log.Count("Analytics: the collector " + server.Url() +
                  " did not take events: the server answered with status 500"), 1u);
}

// The collector takes the first batch and refuses the rest until the game stops; the next
// run sends exactly what is left.
TEST_F(AnalyticsUploadTest, ARestartMidwayNeitherLosesNorRepeatsALine)
{
    std::vector<LoopbackHttpServer::Request> accepted;
    {
        std::atomic<int> calls = 0;
        LoopbackHttpServer server([&](const auto&) { return ++calls == 1 ? Reply{200, ""} : Reply{500, ""}; });
        Start(server.Url());
        // With at most 50 lines to a post, 80 can't all go in the first one, so some are left for
        // the second run.
        SendLevels(1, 80);
        // The server takes one connection at a time, so a third request means that the first was
        // answered and at least one later post was refused.
        ASSERT_TRUE(server.WaitForRequests(3));
        analytics.reset();
        // Just the first post was accepted; the refused ones must not count as delivered.
        accepted.push_back(server.Requests()[0]);
    }
    LoopbackHttpServer server([&](const auto&) { return Reply{200, ""}; });
    Start(server.Url());
    // A new line on top of the leftovers. If the first post took 1 to 50, this run has to send 51
    // to 81, old lines before the new one.
    SendLevels(81, 81);
    ASSERT_TRUE(analytics->WaitUntilAllSent(BOUND));
    analytics.reset();
    for (const auto& r : server.Requests()) accepted.push_back(r);
    EXPECT_EQ(Levels(accepted), Range(1, 81));
}

TEST_F(AnalyticsUploadTest, DamagedLinesAreSkippedAndToldOnce)
{
    std::filesystem::create_directories(folder.Path() / "analytics");
    // One good line without an id, one that is not JSON, and one cut off in the middle with no
    // line end, as after a crash while writing. The good one still has to be sent.
    folder.Write("analytics/events-000001.jsonl",
        "{\"event\":\"Level Started\",\"parameters\":{\"Level Nr\":1}}\n\x01garbage\n{\"event\":\"Level St");
    LoopbackHttpServer server([&](const auto&) { return Reply{200, ""}; });
    Start(server.Url());
    SendLevels(2, 2);
    ASSERT_TRUE(analytics->WaitUntilAllSent(BOUND));
    MainThreadQueue::RunDue(0.0);
    analytics.reset();
    // Level 2 is written after the cut-off line, and arrives whole only if it isn't joined to that
    // remainder.
    EXPECT_EQ(Levels(server.Requests()), (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count("Analytics: 2 damaged analytics lines skipped"), 1u);
}

// Something that is not a file where the events go (a folder, a FIFO, a link to one): told
// once, never blocked on, and the events go on in the next file.
TEST_F(AnalyticsUploadTest, WhatIsNotAnEventFileIsToldOnceAndTheEventsGoOn)
{
    const auto first = folder.Path() / "analytics" / "events-000001.jsonl";
    const auto fifo = folder.Path() / "pipe";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"folder", [&] { std::filesystem::create_directories(first); }},
        {"fifo", [&] { ASSERT_EQ(mkfifo(first.c_str(), 0600), 0); }},
        {"link to a fifo", [&] {
             ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             std::filesystem::create_symlink(fifo, first);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.reset();
        log.Clear();
        std::filesystem::remove_all(folder.Path() / "analytics");
        std::filesystem::remove(fifo);
        std::filesystem::create_directories(folder.Path() / "analytics");
        c.make();
        Start("");
        SendLevels(1, 3);
        size_t warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
        EXPECT_EQ(warnings, 1u);
        const std::string second = TempFolder::Read(analytics->GetLog().FileOf(2));
        EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 3) << "every event is kept";
    }
}

// Without a collector the log is capped: old files give way to new ones.
TEST_F(AnalyticsUploadTest, TheLogIsCappedAndRotated)
{
    Start("");
    const std::string padding(1000, 'p');
    // Each event is longer than its 1000 bytes of padding, so this many exceed the whole cap by
    // more than 199,000 bytes. That forces the log past its last permitted file.
    const int events = static_cast<int>(AnalyticsLog::MAX_FILES * AnalyticsLog::MAX_FILE_BYTES / 1000) + 200;
    for (int i = 0; i < events; ++i) analytics->SendCustomEvent("Bonus", {{"Bonus Type", padding}});
    uintmax_t total = 0;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "analytics"))
        if (entry.path().extension() == ".jsonl") {
            ++files;
            total += entry.file_size();
            EXPECT_LE(entry.file_size(), AnalyticsLog::MAX_FILE_BYTES);
        }
    EXPECT_EQ(files, AnalyticsLog::MAX_FILES);
    EXPECT_LE(total, AnalyticsLog::MAX_FILES * AnalyticsLog::MAX_FILE_BYTES);
    // File numbers start at 1 and keep rising, so a file numbered one above the limit shows that
    // rotation moved on instead of reusing an old name.
    EXPECT_TRUE(std::filesystem::exists(analytics->GetLog().FileOf(static_cast<uint32_t>(AnalyticsLog::MAX_FILES) + 1)));
}

} // namespace

namespace {
// Three copies of the game start at once on one data folder that holds unsent events, as
// three real processes, each with its own event: every line reaches the collector at most
// once, and the lines waiting in the folder reach it.
TEST_F(AnalyticsUploadTest, ThreeCopiesOfTheGameSendEachLineOnce)
{
    Start("");
    SendLevels(1, 17);
    analytics.reset();
    DataFolderLock::ReleaseAll();
    // The copies are forked before the collector's thread exists (a fork copies no thread,
    // and a lock one holds would stay held); each learns the collector's link by a pipe.
    constexpr int COPIES = 3;
    std::vector<std::array<int, 2>> links(COPIES);
    std::vector<std::unique_ptr<ChildProcess>> copies;
    for (int copy = 0; copy < COPIES; ++copy) {
        ASSERT_EQ(::pipe(links[copy].data()), 0);
        copies.push_back(std::make_unique<ChildProcess>([&, copy] {
            ::close(links[copy][1]);
            std::string url;
            char byte = 0;
            while (::read(links[copy][0], &byte, 1) == 1 && byte != '\n') url += byte;
            Start(url);
            SendLevels(100 + copy, 100 + copy);
            const bool sent = analytics->WaitUntilAllSent(BOUND);
            analytics.reset();
            return sent ? 0 : 1;
        }));
        ::close(links[copy][0]);
    }
    LoopbackHttpServer server([](const auto&) { return Reply{204, ""}; });
    const std::string url = server.Url("/collect") + "\n";
    for (auto& link : links) {
        EXPECT_EQ(::write(link[1], url.data(), url.size()), static_cast<ssize_t>(url.size()));
        ::close(link[1]); // all three start
    }
    for (auto& copy : copies) EXPECT_EQ(copy->Wait(), 0);
    std::vector<int> levels = Levels(server.Requests());
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(std::adjacent_find(levels.begin(), levels.end()), levels.end()) << "no line twice";
    ASSERT_GE(levels.size(), 17u);
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 17), Range(1, 17));
}
} // namespace
