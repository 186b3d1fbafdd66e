// Every template, animation and scene of the game's data loads strictly, so every sprite,
// sound, animation and template they name exists (the loader checks each asset path).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimationControllerLoader.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateLoader.h"

namespace {

namespace fs = std::filesystem;

// Collects every .json file below the folder, at any depth, as a resource path: relative to the
// content root, with forward slashes and without the extension, so Prefabs/A/b.json becomes
// "Prefabs/A/b". Directory iteration has no fixed order, so the sort makes failures come out in
// the same order on each run.
std::vector<std::string> ResourcePathsUnder(const std::string& folder)
{
    std::vector<std::string> paths;
    fs::path root = engine::Resources::GetContentRoot();
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ContentLoad, EveryTemplateLoads)
{
    engine::LogCapture log;
    std::vector<std::string> templates = ResourcePathsUnder("Prefabs");
    // Without this check an empty folder would pass, because the loops below would have nothing to
    // test.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    // A load may return an object and still log an error, so the capture is opened before the
    // first load and read after the last.
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(ContentLoad, EveryAnimationLoads)
{
    engine::LogCapture log;
    std::vector<std::string> animations = ResourcePathsUnder("Animations");
    ASSERT_FALSE(animations.empty());
    for (const std::string& path : animations) EXPECT_NE(engine::AnimationControllerLoader::Load(path), nullptr) << path;
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(ContentLoad, BothScenesLoad)
{
    for (const char* scene : {"Scenes/0", "Scenes/1"}) {
        std::optional<fs::path> file = engine::Resources::FindFile(scene, {".json"});
        // The fatal check must come first, because the next line dereferences the optional.
        ASSERT_TRUE(file) << scene;
        EXPECT_NO_THROW(engine::TemplateLoader::LoadScene(*file)) << scene;
    }
}

} // namespace
