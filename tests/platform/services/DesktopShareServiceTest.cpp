/*
 * Checks that sharing fills a "share" folder in the temporary cache path with the image and a
 * message text, then opens that folder. The fixture redirects both the cache path and xdg-open, so
 * the test can read the files written as well as the argument the opener received.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/services/DesktopShareService.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace engine;

// A stand-in xdg-open on the PATH writes down the arguments it was given.
class DesktopShareServiceTest : public ::testing::Test {
protected:
    DesktopShareServiceTest()
    {
        // Writes to a .tmp file and renames it, so args.txt never appears half written.
        const auto script = bin.Write("xdg-open", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$ARGS_OUT.tmp\"\n"
                                                  "mv \"$ARGS_OUT.tmp\" \"$ARGS_OUT\"\n");
        chmod(script.c_str(), 0755);
        // Saved so that the destructor can restore it; the environment belongs to the whole test
        // process.
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.Path().string() + ":" + _oldPath).c_str(), 1);
        setenv("ARGS_OUT", (bin.Path() / "args.txt").c_str(), 1);
        Application::SetTemporaryCachePath(cache.Path());
    }
    ~DesktopShareServiceTest() override
    {
        setenv("PATH", _oldPath.c_str(), 1);
        Application::SetTemporaryCachePath({});
    }
    // Waits up to 5 s (500 times 10 ms) for the script, which may outlast Share. If it never ran,
    // the comparison with the expected folder fails.
    std::string OpenedWith()
    {
        const auto file = bin.Path() / "args.txt";
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::Read(file);
    }

    TempFolder bin, cache;

private:
    std::string _oldPath;
};

TEST_F(DesktopShareServiceTest, PutsTheImageAndTheTextInAShareFolderAndOpensIt)
{
    const auto image = cache.Write("shared img.png", "PNG bytes");
    // Left over from an earlier share: the folder holds only the latest one.
    std::filesystem::create_directories(cache.Path() / "share");
    cache.Write("share/old.png", "old");

    DesktopShareService().Share({image, "Tank Raid", "Hey!\n\nhttps://vantolo.example.com/store/tank-raid"});
    const auto folder = cache.Path() / "share";
    EXPECT_EQ(TempFolder::Read(folder / "shared img.png"), "PNG bytes");
    // The title, a blank line and the text, closed by a line end.
    EXPECT_EQ(TempFolder::Read(folder / "message.txt"), "Tank Raid\n\nHey!\n\nhttps://vantolo.example.com/store/tank-raid\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "old.png"));
    EXPECT_EQ(OpenedWith(), "[" + folder.string() + "]\n");
}

TEST_F(DesktopShareServiceTest, TextAloneIsSharedToo)
{
    // An empty image path means there is no image to copy.
    DesktopShareService().Share({{}, "Tank Raid", "Hey!"});
    const auto folder = cache.Path() / "share";
    EXPECT_EQ(TempFolder::Read(folder / "message.txt"), "Tank Raid\n\nHey!\n");
    // The message must be the only entry in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(OpenedWith(), "[" + folder.string() + "]\n");
}
