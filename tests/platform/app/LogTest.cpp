/*
 * Checks where a log line goes: to the captures, to the file and to standard error. The log is
 * shared by the whole process, so a test that opens a file or turns the echo off also undoes it.
 * Captures nest, with the innermost one receiving the lines until it is destroyed.
 */
#include "TempFolder.h"
#include "platform/app/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureRecordsEveryLevelAndMatchesExactText)
{
    LogCapture capture;
    Log::Message("one");
    Log::Warning("two");
    Log::Error("two");
    Log::Write(LogLevel::Message, "three");

    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "two"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "two"));
    EXPECT_FALSE(capture.Contains(LogLevel::Message, "two"));
    // The whole text has to match; the start of "three" is not enough.
    EXPECT_FALSE(capture.Contains(LogLevel::Message, "thre"));
    // Count ignores the level, so the warning and the error both match.
    EXPECT_EQ(capture.Count("two"), 2u);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, NestedCaptureHandsBackToTheOuterOne)
{
    LogCapture outer;
    {
        LogCapture inner;
        Log::Message("inside");
        EXPECT_EQ(inner.Count("inside"), 1u);
    }
    Log::Message("after");
    EXPECT_EQ(outer.Count("inside"), 0u);
    EXPECT_EQ(outer.Count("after"), 1u);
}

TEST(Log, FileGetsPrefixedLinesUntilClosed)
{
    TempFolder folder;
    // The folder "sub" does not exist yet; opening the log has to create it.
    const auto file = folder.Path() / "sub" / "game.log";
    Log::SetEchoToStandardError(false);
    Log::OpenFile(file);
    Log::Message("started");
    Log::Error("broken\nsecond line");
    Log::CloseFile();
    Log::Message("not in the file");
    Log::SetEchoToStandardError(true);

    // Later lines of a message are indented: text cannot forge a line of its own.
    EXPECT_EQ(TempFolder::Read(file), "[message] started\n[error] broken\n  second line\n");
}

TEST(Log, ControlCharactersOfOutsideTextAreEscapedEverywhere)
{
    TempFolder folder;
    const auto file = folder.Path() / "game.log";
    LogCapture capture;
    Log::OpenFile(file);
    testing::internal::CaptureStderr();
    // Holds an escape sequence that clears a terminal, a carriage return and a delete character.
    // The last two bytes are one accented letter in UTF-8 and must pass unchanged.
    Log::Error("unknown key '\x1b[2J\rx\x7f' \xc3\xa9");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();

    const std::string shown = "unknown key '\\x1b[2J\\x0dx\\x7f' \xc3\xa9";
    EXPECT_EQ(terminal, "[error] " + shown + "\n");
    EXPECT_EQ(TempFolder::Read(file), "[error] " + shown + "\n");
    // The capture holds the escaped text, so tests have to search for that form.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, shown));
}

TEST(Log, FileThatCannotBeOpenedIsNotFatal)
{
    TempFolder folder;
    Log::OpenFile(folder.Path()); // a folder, not a file
    LogCapture capture;
    Log::Message("still logging");
    EXPECT_EQ(capture.Count("still logging"), 1u);
    Log::CloseFile();
}
