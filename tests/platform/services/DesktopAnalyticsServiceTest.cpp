/*
 * Checks the JSON line built for an analytics event, and that sending events appends such lines to
 * a file in the persistent data folder. FormatLine gets its id and time as arguments, so its
 * result can be compared exactly.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopAnalyticsService.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DesktopAnalyticsService, LineKeepsParameterOrderAndTypes)
{
    const std::string line = DesktopAnalyticsService::FormatLine("a1", "Game Over",
        {{"App Version ", std::string("1.0.0")}, {"Level Nr", 7}, {"Awards Collected", 0}, {"Played Time", 59},
            {"Player Position", std::string("1.5, -2")}},
        "2026-01-05T18:00:00Z");
    // Exact text, so sorted keys, a trimmed "App Version " or quoted numbers would all fail.
    EXPECT_EQ(line, R"({"id":"a1","time":"2026-01-05T18:00:00Z","event":"Game Over","parameters":{"App Version ":"1.0.0",)"
                    R"("Level Nr":7,"Awards Collected":0,"Played Time":59,"Player Position":"1.5, -2"}})");
}

TEST(DesktopAnalyticsService, BrokenTextIsReplacedNotThrown)
{
    // These bytes are not valid UTF-8, which JSON text requires.
    const std::string line = DesktopAnalyticsService::FormatLine("a2", "Bonus", {{"Bonus Type", std::string("\xff\xfe")}}, "t");
    EXPECT_NE(line.find("Bonus Type"), std::string::npos);
}

TEST(DesktopAnalyticsService, AppendsOneLinePerEventToTheDataFolder)
{
    TempFolder folder;
    Application::SetPersistentDataPath(folder.Path());
    LogCapture log;
    DesktopAnalyticsService analytics;
    analytics.SendCustomEvent("Level Started", {{"Level Nr", 1}});
    analytics.SendCustomEvent("Level Completed", {{"Level Nr", 1}});
    Application::SetPersistentDataPath({});

    const std::string text = TempFolder::Read(folder.Path() / "analytics" / "events-000001.jsonl");
    // Two events must give two line ends, so the second send may not overwrite the first.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find(R"("event":"Level Started","parameters":{"Level Nr":1}})"), std::string::npos);
    EXPECT_EQ(log.Lines().size(), 2u);
}
