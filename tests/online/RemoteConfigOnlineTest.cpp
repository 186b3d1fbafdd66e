// The remote configuration fetched from a server on the loopback address, through the
// desktop service, into the scene's game manager and build settings.
#include <gtest/gtest.h>

#include "BuildSettingsForTests.h"
#include "LoopbackHttpServer.h"
#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceEndpoints.h"
#include "platform/services/Services.h"
#include "services/RemoteConfigManagerScript.h"

#include <atomic>
#include <fstream>
#include <optional>

using engine::DesktopRemoteConfigService;
using engine::LogLevel;
using engine::MainThreadQueue;
using engine::RemoteConfigService;
using engine::ServiceEndpoints;
using Reply = LoopbackHttpServer::Reply;

namespace {

class RemoteConfigOnlineTest : public SceneFixture {
protected:
    RemoteConfigOnlineTest()
    {
        MainThreadQueue::Clear();
        config.emplace(TIMEOUTS);
    }
    ~RemoteConfigOnlineTest() override
    {
        ServiceEndpoints::OverrideRemoteConfigUrl(std::nullopt);
        MainThreadQueue::Clear();
    }

    // Builds a scene whose game manager asks for the configuration at `url`; the answer is
    // delivered as between two frames.
    void StartScene(const std::string& url, platformUsedEnum platform = platformUsedEnum::ANDROID, bool testMode = false)
    {
        ServiceEndpoints::OverrideRemoteConfigUrl(url);
        settings = AddBuildSettingsForTests(*runtime);
        settings->usedPlatformType = platform;
        settings->isRemoteConfigInTestMode = testMode;
        runtime->CreateGameObject("Remote Config Manager")->AddComponent<RemoteConfigManagerScript>();
        gm = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
        Deliver();
    }
    void Deliver()
    {
        (*config)->WaitForDownload();
        MainThreadQueue::RunDue(0.0);
    }

    static constexpr engine::RemoteConfigTimeouts TIMEOUTS{300, 600};
    std::optional<engine::ScopedService<RemoteConfigService, DesktopRemoteConfigService>> config;
    engine::LogCapture log;
    ApplicationBuildSettingsScript* settings = nullptr;
    GameManagerScript* gm = nullptr;
};

TEST_F(RemoteConfigOnlineTest, KeysOfTheBuildsStoreReachTheGameManager)
{
    struct Case {
        const char* name;
        std::string document;
        platformUsedEnum platform;
        bool testMode;
        std::string version;
        int build;
        bool showInTestMode;
        std::string logLine;
    };
    const Case cases[] = {
        {"android", R"({"versionNumberPlayStore": "1.2", "bandleNumberPlayStore": 15, "versionNumberAppStore": "9"})",
            platformUsedEnum::ANDROID, false, "1.2", 15, false,
            "Remote Config fetched: versionNumberPlayStore = 1.2, bandleNumberPlayStore = 15"},
        {"version only", R"({"versionNumberPlayStore": "1.2"})", platformUsedEnum::ANDROID, false, "1.2", 0, false,
            "Remote Config fetched: versionNumberPlayStore = 1.2, bandleNumberPlayStore = 0"},
        {"wrong types", R"({"versionNumberPlayStore": 12, "bandleNumberPlayStore": "15"})", platformUsedEnum::ANDROID,
            false, "", 0, false, "Remote Config fetched: versionNumberPlayStore = , bandleNumberPlayStore = 0"},
        {"hostile values", R"({"versionNumberPlayStore": "1.2\n[fake line]", "bandleNumberPlayStore": 99999999999})",
            platformUsedEnum::ANDROID, false, "", 0, false,
            "Remote Config fetched: versionNumberPlayStore = , bandleNumberPlayStore = 0"},
        {"ios", R"({"versionNumberAppStore": "2.0", "bandleNumberAppStore": 7, "versionNumberPlayStore": "9"})",
            platformUsedEnum::iOS, false, "2.0", 7, false,
            "Remote Config fetched: versionNumberAppStore = 2.0, bandleNumberAppStore = 7"},
        {"test mode", R"({"showInfoPanelInTestMode": true, "versionNumberPlayStore": "1.2", "bandleNumberPlayStore": 15})",
            platformUsedEnum::ANDROID, true, "", 0, true, ""},
        {"test mode, wrong type", R"({"showInfoPanelInTestMode": "true"})", platformUsedEnum::ANDROID, true, "", 0,
            false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const auto&) { return Reply{200, c.document}; });
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        log.Clear();
        StartScene(server.Url("/config.json"), c.platform, c.testMode);
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].path, "/config.json");
        const bool android = c.platform == platformUsedEnum::ANDROID;
        EXPECT_EQ(android ? gm->versionNumberPlayStore : gm->versionNumberAppStore, c.version);
        EXPECT_EQ(android ? gm->bandleNumberPlayStore : gm->bandleNumberAppStore, c.build);
        EXPECT_EQ(android ? gm->versionNumberAppStore : gm->versionNumberPlayStore, "");
        EXPECT_EQ(settings->showInfoPanelInTestMode, c.showInTestMode);
        if (!c.logLine.empty()) EXPECT_TRUE(log.Contains(LogLevel::Message, c.logLine));
        else EXPECT_EQ(log.Count("Remote Config fetched"), 0u);
    }
}

// Each refused answer is reported once, and the defaults serve.
TEST_F(RemoteConfigOnlineTest, RefusedAnswersLeaveTheDefaults)
{
    static constexpr char NOT_HTTP[] = "\x8f\x03zq\x00\xffK\x11 random bytes\r\n\r\n";
    struct Case {
        const char* name;
        Reply reply;
        std::string warningPart;
    };
    const Case cases[] = {
        {"not json", {200, "<html>hello</html>"}, "not valid JSON"},
        {"too large", {200, "{\"a\": \"" + std::string(70 * 1024, 'x') + "\"}"}, "larger than 65536 bytes"},
        {"too deep", {200, "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}"}, "nested deeper"},
        {"not an object", {200, "[1, 2]"}, "the top level must be an object"},
        {"server error", {503, "busy"}, "status 503"},
        {"not http", {.raw = std::string(NOT_HTTP, sizeof NOT_HTTP - 1)}, "the answer is not HTTP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const auto&) { return c.reply; });
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        log.Clear();
        StartScene(server.Url());
        EXPECT_EQ(gm->versionNumberPlayStore, "");
        EXPECT_EQ(gm->bandleNumberPlayStore, 0);
        EXPECT_EQ(log.Count("Remote Config fetched: versionNumberPlayStore = , bandleNumberPlayStore = 0"), 0u)
            << "a failure is not reported as fetched";
        size_t warnings = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find(c.warningPart) != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1u);
        // The same fault in the next scene is not reported again.
        log.Clear();
        runtime->FindObjectOfType<RemoteConfigManagerScript>()->CollectDataFromRemoteConfig();
        Deliver();
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
}

TEST_F(RemoteConfigOnlineTest, AServerThatNeverAnswersHoldsUpNoFrame)
{
    std::atomic<int> asked = 0;
    LoopbackHttpServer server([&](const auto&) {
        ++asked;
        return Reply{.hang = true};
    });
    ServiceEndpoints::OverrideRemoteConfigUrl(server.Url());
    settings = AddBuildSettingsForTests(*runtime);
    runtime->CreateGameObject("Remote Config Manager")->AddComponent<RemoteConfigManagerScript>();
    gm = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    ASSERT_TRUE(server.WaitForRequests(1));
    // The frames run while the server keeps the question open.
    for (int i = 0; i < 30; ++i) {
        runtime->Frame();
        MainThreadQueue::RunDue(0.0);
    }
    EXPECT_EQ(log.Count("Remote Config fetched: versionNumberPlayStore = , bandleNumberPlayStore = 0"), 0u);
    Deliver();
    EXPECT_EQ(gm->versionNumberPlayStore, "");
    EXPECT_EQ(asked, 1);
    bool timedOut = false;
    for (const auto& line : log.Lines())
        timedOut = timedOut || (line.level == LogLevel::Warning && line.text.find("timed out") != std::string::npos);
    EXPECT_TRUE(timedOut);
}

// Even to a server that would answer: the target of a redirect must be https.
TEST_F(RemoteConfigOnlineTest, RedirectsOnlyToHttps)
{
    std::string target;
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request& r) {
        if (r.path == "/other") return Reply{200, R"({"versionNumberPlayStore": "6.6"})"};
        return Reply{302, "", "Location: " + target + "\r\n"};
    });
    target = server.Url("/other");
    StartScene(server.Url("/start"));
    EXPECT_EQ(gm->versionNumberPlayStore, "");
    bool told = false;
    for (const auto& line : log.Lines())
        told = told || line.text.find("a redirect to a link that is not https was refused") != std::string::npos;
    EXPECT_TRUE(told);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/start");
}

TEST_F(RemoteConfigOnlineTest, PlainHttpOnlyToTheLoopbackHost)
{
    std::string why;
    EXPECT_TRUE(engine::HttpClient::IsAllowedUrl("https://config.example.com/a.json", why));
    EXPECT_TRUE(engine::HttpClient::IsAllowedUrl("http://localhost:8080/a", why));
    for (const char* url : {"http://config.example.com/a.json", "ftp://127.0.0.1/a", "file:///etc/passwd",
             "http://127.0.0.1.example.com/", "gopher://localhost/", "not a link"}) {
        EXPECT_FALSE(engine::HttpClient::IsAllowedUrl(url, why)) << url;
        const engine::HttpResponse refused = engine::HttpClient::Perform({.url = url});
        EXPECT_FALSE(refused.ok) << url;
    }
    // A key in the link stays out of the log.
    EXPECT_EQ(engine::HttpClient::ForLog("https://user:secret@config.example.com/a.json?key=secret#x"),
              "https://config.example.com/a.json");
}

TEST_F(RemoteConfigOnlineTest, TheLastGoodAnswerServesOffline)
{
    std::atomic<bool> up = true;
    LoopbackHttpServer server([&](const auto&) {
        return up ? Reply{200, R"({"versionNumberPlayStore": "1.4", "bandleNumberPlayStore": 20})"} : Reply{500, ""};
    });
    StartScene(server.Url());
    EXPECT_EQ(gm->versionNumberPlayStore, "1.4");

    // A later run that finds the server down starts from the copy in the data folder.
    up = false;
    config.reset();
    config.emplace(TIMEOUTS);
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    StartScene(server.Url());
    EXPECT_EQ(gm->versionNumberPlayStore, "1.4");
    EXPECT_EQ(gm->bandleNumberPlayStore, 20);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(RemoteConfigOnlineTest, TheDevelopersFileWinsAndADamagedCopyIsReported)
{
    LoopbackHttpServer server([&](const auto&) { return Reply{500, ""}; });
    const auto data = engine::Application::PersistentDataPath();
    std::ofstream(data / DesktopRemoteConfigService::CACHE_FILE_NAME) << "{\"versionNumberPlayStore\": ";
    StartScene(server.Url());
    EXPECT_EQ(gm->versionNumberPlayStore, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration: " +
        (data / DesktopRemoteConfigService::CACHE_FILE_NAME).string() + ": not valid JSON"));

    std::ofstream(data / DesktopRemoteConfigService::FILE_NAME) << R"({"versionNumberPlayStore": "3.0"})";
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    StartScene(server.Url());
    EXPECT_EQ(gm->versionNumberPlayStore, "3.0");
    EXPECT_EQ(server.Requests().size(), 1u);
}

} // namespace
