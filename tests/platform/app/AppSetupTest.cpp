/*
 * Applies one set of options to the process and reads each effect back through the part it
 * configures, with the folders and the log file kept inside a temporary folder.
 */
#include "TempFolder.h"
#include "platform/app/AppSetup.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AppSetup, AppliesFoldersLogAndSeed)
{
    TempFolder folder;
    CommandLineOptions options;
    options.dataDir = folder.Path() / "data";
    options.cacheDir = folder.Path() / "cache";
    options.log = folder.Path() / "run.log";
    options.seed = 77;
    AppSetup::Apply(options);

    EXPECT_EQ(Application::PersistentDataPath(), folder.Path() / "data");
    EXPECT_EQ(Application::TemporaryCachePath(), folder.Path() / "cache");
    const int first = Random::Range(0, 1 << 30);
    // Seeding again must repeat the very first draw, so nothing may draw before it.
    Random::InitState(77);
    EXPECT_EQ(first, Random::Range(0, 1 << 30));
    Log::Message("into the file");
    // Closing comes first so that the line is on disk when the file is read.
    Log::CloseFile();
    EXPECT_NE(TempFolder::Read(options.log).find("[message] into the file"), std::string::npos);
}
