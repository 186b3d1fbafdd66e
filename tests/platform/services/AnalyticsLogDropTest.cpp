#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../TempFolder.h"
#include "platform/services/AnalyticsLog.h"

// Dropping the oldest files while nothing was confirmed: the sent position must follow to
// the oldest file kept, so the next batch starts with the oldest line still on disk and a
// restart reads the same position back.
TEST(AnalyticsLogDrop, TheSentPositionMovesToTheOldestFileKept)
{
    using engine::AnalyticsLog;
    TempFolder folder;
    const std::string padding(1000, 'p');
    int written = 0;
    {
        AnalyticsLog log(folder.Path());
        while (!std::filesystem::exists(log.FileOf(AnalyticsLog::MAX_FILES + 2)))
            ASSERT_TRUE(log.Append("{\"n\": " + std::to_string(written++) + ", \"p\": \"" + padding + "\"}"));
        ASSERT_FALSE(std::filesystem::exists(log.FileOf(2))) << "the oldest files were dropped";
        const AnalyticsLog::Position sent = log.Sent();
        EXPECT_EQ(sent, (AnalyticsLog::Position{3, 0}));
        EXPECT_TRUE(std::filesystem::exists(log.FileOf(sent.file)));
        const AnalyticsLog::Batch batch = log.NextBatch();
        ASSERT_FALSE(batch.lines.empty());
        EXPECT_EQ(batch.damaged, 0u);
        const int first = std::stoi(batch.lines.front().substr(batch.lines.front().find(':') + 1));
        EXPECT_GT(first, 0);
        EXPECT_LT(first, written);
    }
    AnalyticsLog reopened(folder.Path());
    EXPECT_EQ(reopened.Sent(), (AnalyticsLog::Position{3, 0})) << "the moved position was kept";
}
