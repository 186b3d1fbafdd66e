/*
 * Checks typed reading of remote configuration values, the handlers told about each fetch, and the
 * desktop service that reads its values from a JSON file. The fake service covers readers and
 * handlers, because a test can make it succeed or fail directly. Parse is tested on plain text,
 * and the fixture further down tests the whole path from file to queued response. Throughout, a
 * failed fetch leaves the earlier values in place.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/FakeRemoteConfigService.h"
#include "platform/services/MainThreadQueue.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RemoteConfigService, ReadersTakeOnlyValuesOfTheirType)
{
    FakeRemoteConfigService config;
    // int64_t{1} << 40 does not fit an int. Cutting it down to 32 bits would give 0, so the -1
    // expected below shows that the default is used instead.
    config.Succeed({{"version", std::string("1.2")}, {"build", int64_t{15}}, {"big", int64_t{1} << 40},
        {"flag", true}, {"ratio", 0.5}, {"numberText", std::string("15")}});
    EXPECT_EQ(config.GetString("version"), "1.2");
    EXPECT_EQ(config.GetInt("build"), 15);
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_EQ(config.GetString("build", "none"), "none");
    // Text is not converted, even when it reads as a number.
    EXPECT_EQ(config.GetInt("numberText", -1), -1);
    EXPECT_EQ(config.GetInt("big", -1), -1);
    EXPECT_EQ(config.GetInt("ratio", -1), -1);
    EXPECT_FALSE(config.GetBool("version"));
    EXPECT_EQ(config.GetString("absent"), "");
    EXPECT_EQ(config.GetInt("absent"), 0);
}

TEST(RemoteConfigService, OneHandlerPerOwnerAndFailuresKeepTheValues)
{
    FakeRemoteConfigService config;
    int replaced = 0, owner = 0, otherOwner = 0;
    std::vector<std::string> heard;
    config.AddFetchCompletedHandler(&owner, [&](const RemoteConfigResponse&) { ++replaced; });
    // Same owner as the line above, so this handler takes the place of the first, and replaced
    // stays 0.
    config.AddFetchCompletedHandler(&owner, [&](const RemoteConfigResponse& r) {
        heard.push_back(std::string("owner ") + (r.success ? "ok" : r.error));
    });
    config.AddFetchCompletedHandler(&otherOwner, [&](const RemoteConfigResponse& r) {
        // Reads the configuration from inside the handler, which shows that the new values are in
        // place before handlers are called.
        heard.push_back(std::string("other ") + (r.success ? "ok" : r.error) + " k=" + config.GetString("k"));
    });
    EXPECT_EQ(config.HandlerCount(), 2u);

    config.Succeed({{"k", std::string("v")}});
    config.RemoveFetchCompletedHandler(&owner);
    // Only the other owner is left to hear this, and it still reads k=v.
    config.Fail("offline");
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"owner ok", "other ok k=v", "other offline k=v"}));
}

TEST(RemoteConfigService, HandlerRemovingAnotherStopsItBeingCalled)
{
    FakeRemoteConfigService config;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    config.AddFetchCompletedHandler(&ownerA, [&](const RemoteConfigResponse&) {
        ++a;
        // Removes a handler while the handlers are being called. B was registered when the round
        // began, yet must not be called any more.
        config.RemoveFetchCompletedHandler(&ownerB);
    });
    config.AddFetchCompletedHandler(&ownerB, [&](const RemoteConfigResponse&) { ++b; });
    config.Succeed({});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(DesktopRemoteConfigService, ParsesFlatObjectsAndLeavesOutOtherValues)
{
    // Ten members, of which four are kept: a string, an integer, a boolean and a fraction. The
    // null, the list, the nested object, the text with a line break and the 5000-character text
    // are among the six ignored, and none of them makes the parse fail.
    const auto parsed = DesktopRemoteConfigService::Parse(
        R"({"versionNumberPlayStore": "1.2", "bandleNumberPlayStore": 15, "showInfoPanelInTestMode": true, "x": 1.5,)"
        R"( "n": null, "list": [1], "object": {"b": 1}, "": 1, "line": "a\nb", "long": ")" + std::string(5000, 'x') +
        "\"}");
    ASSERT_TRUE(parsed.values) << parsed.error;
    EXPECT_EQ(parsed.values->at("bandleNumberPlayStore"), RemoteConfigValue(int64_t{15}));
    EXPECT_EQ(parsed.values->at("x"), RemoteConfigValue(1.5));
    EXPECT_EQ(parsed.values->size(), 4u);
    EXPECT_EQ(parsed.ignored.size(), 6u);

    struct Case {
        std::string text;
        std::string error;
    };
    // Seventeen brackets are one level too many. The last text is also unbalanced, yet the nesting
    // error is expected, so depth has to be checked before the syntax is judged.
    const std::vector<Case> bad = {
        {"", "not valid JSON"},
        {"{\"a\": 1,}", "not valid JSON"},
        {"[1, 2]", "the top level must be an object"},
        {"\"text\"", "the top level must be an object"},
        {std::string(17, '[') + std::string(17, ']'), "nested deeper than 16 levels"},
        {"{\"a\": " + std::string(100000, '[') + "}", "nested deeper than 16 levels"},
    };
    for (const Case& c : bad) {
        const auto refused = DesktopRemoteConfigService::Parse(c.text);
        EXPECT_FALSE(refused.values) << c.text;
        EXPECT_EQ(refused.error, c.error) << c.text;
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(DesktopRemoteConfigService::Parse("{\"a\": \"" + std::string(100, '[') + "\\\"\"}").values);
}

// Runs whole fetches against a file in a temporary data folder. Responses arrive through the
// queue, and each one is kept for the test to inspect.
class DesktopRemoteConfigFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainThreadQueue::Clear();
        Application::SetPersistentDataPath(folder.Path());
        config.AddFetchCompletedHandler(this, [this](const RemoteConfigResponse& r) { responses.push_back(r); });
    }
    void TearDown() override
    {
        MainThreadQueue::Clear();
        Application::SetPersistentDataPath({});
    }
    // Fetches and drains the queue once, so the response is in the list on return.
    void Fetch()
    {
        const size_t before = responses.size();
        config.FetchConfigs();
        EXPECT_EQ(responses.size(), before); // answered between frames, not during the call
        MainThreadQueue::RunDue(0.0);
    }

    TempFolder folder;
    DesktopRemoteConfigService config;
    std::vector<RemoteConfigResponse> responses;
    // Captures the log during the whole test, so a test can also require that nothing was logged.
    LogCapture log;
};

TEST_F(DesktopRemoteConfigFetch, ReadsTheFileInTheDataFolder)
{
    folder.Write("remote-config.json", R"({"versionNumberPlayStore": "2.0"})");
    Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].success);
    EXPECT_EQ(config.GetString("versionNumberPlayStore"), "2.0");
}

// Having no file is a normal case on a desktop: the fetch fails, but nothing is logged.
TEST_F(DesktopRemoteConfigFetch, MissingFileFailsQuietly)
{
    Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].success);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopRemoteConfigFetch, BrokenFileFailsWithAWarningNamingItAndKeepsOldValues)
{
    folder.Write("remote-config.json", R"({"a": "1"})");
    Fetch();
    // Replaces the valid file with JSON that is cut off, so the second fetch fails after a good
    // first one.
    const auto file = folder.Write("remote-config.json", R"({"a": )");
    Fetch();
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_FALSE(responses[1].success);
    EXPECT_EQ(config.GetString("a"), "1");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration: " + file.string() + ": not valid JSON"));
}

TEST_F(DesktopRemoteConfigFetch, OversizedFileIsRefused)
{
    // The JSON is valid, and an overlong string alone would only be ignored, so the failure has to
    // come from the file's size.
    folder.Write("remote-config.json", "{\"a\": \"" + std::string(70 * 1024, 'x') + "\"}");
    Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].success);
    EXPECT_EQ(log.Lines().size(), 1u);
}
