/*
 * Opens a link with a substitute xdg-open and checks that the address reaches it unchanged.
 */
#include "TempFolder.h"
#include "platform/services/DesktopLinkOpener.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace engine;

// A stand-in xdg-open on the PATH writes down the arguments it was given.
TEST(DesktopLinkOpener, PassesTheLinkAsOneArgumentWithoutAShell)
{
    TempFolder folder;
    const auto out = folder.Path() / "args.txt";
    const auto script = folder.Write("xdg-open", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$ARGS_OUT.tmp\"\n"
                                                 "mv \"$ARGS_OUT.tmp\" \"$ARGS_OUT\"\n");
    chmod(script.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Searched first, so the script hides an installed xdg-open.
    setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
    setenv("ARGS_OUT", out.c_str(), 1);

    // A shell would expand $(...) and the backquotes and split at the semicolon; touch would then
    // create the file x.
    const std::string url = "https://example.org/a?b=$(touch%20x);c='d'&e=`f`";
    DesktopLinkOpener().Open(url);
    // Waits up to 2 s (200 times 10 ms), since the script may still be running when Open returns.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(TempFolder::Read(out), "[" + url + "]\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x"));
}
