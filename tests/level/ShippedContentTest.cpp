#include <gtest/gtest.h>

#include "ContentSweep.h"
#include "LevelFixture.h"
#include "core/ApplicationBuildSettingsScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/audio/AudioDevice.h"
#include "services/AudioManagerScript.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

// The order is shared with the two arrays of generator fields below, which are matched to these
// names by index. Change all three together.
const char* const PARENTS[] = {"Generated_Walls",  "Generated_Buildings",  "Generated_Elements",  "Generated_Flora",
                               "Generated_Awards", "Generated_LimitWalls", "Generated_Mandatory", "Generated_Enemies"};

TEST(ShippedSceneTest, TheLevelSceneWiresTheGeneratorToItsParentsMapsAndTable)
{
    auto roots = engine::TemplateLoader::LoadScene(TANKRAID_CONTENT_DIR "/Scenes/1.json");
    // Looks at root objects alone and gives null for an unknown name, so a missing parent fails
    // its comparison unless the generator's reference is empty too.
    auto root = [&](const std::string& name) -> GameObject* {
        for (auto& r : roots)
            if (r->name == name) return r.get();
        return nullptr;
    };
    ASSERT_NE(root("Level Generator"), nullptr);
    auto* generator = root("Level Generator")->GetComponent<LevelGeneratorScript>();
    ASSERT_NE(generator, nullptr);
    const engine::Ref<GameObject>* parents[] = {
        &generator->Generated_Walls,  &generator->Generated_Buildings,  &generator->Generated_Elements,
        &generator->Generated_Flora,  &generator->Generated_Awards,     &generator->Generated_LimitWalls,
        &generator->Generated_Mandatory, &generator->Generated_Enemies};
    for (size_t i = 0; i < std::size(PARENTS); ++i) EXPECT_EQ(parents[i]->Get(), root(PARENTS[i])) << PARENTS[i];
    EXPECT_EQ(generator->enemyMagazineA.Get(), root("Enemy Magazine A"));
    EXPECT_NE(root("EnemyBase Magazine A"), nullptr);
    ASSERT_EQ(generator->mapsArray.size(), 100u);
    // Levels count from 1 and the array from 0: level 37 has to sit at index 36 and be named "37".
    for (int level = 1; level <= 100; ++level) {
        const LevelMapAsset& map = generator->mapsArray[size_t(level - 1)];
        EXPECT_EQ(map.GetName(), std::to_string(level));
        // The stored paths have no extension, so the lookup adds it.
        EXPECT_TRUE(engine::Resources::FindFile(map.path, {".png"})) << map.path;
    }
    EXPECT_TRUE(engine::Resources::FindFile(generator->colorTablePath, {".json"}));
}

// The shipped maps and colour table with a stand-in for every template the catalogue lists.
class ShippedLevelsTest : public LevelFixture {
protected:
    ShippedLevelsTest()
    {
        // Overwriting lets the shipped files replace any of the same name that the fixture has
        // already put in its folder; without it the copy would throw on the first clash.
        std::filesystem::copy(TANKRAID_CONTENT_DIR "/Data", content.Path() / "Data",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Read from the copy, so the fixture's table and the file the generator loads are the same
        // data.
        table = ColorTableFile::Read(content.Path() / "Data/ColorTable.json");
        AllTemplates();
    }
    // The generator of a scene that holds nothing else, built before its creation.
    void Build(int level)
    {
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        std::vector<std::unique_ptr<GameObject>> roots;
        auto node = std::make_unique<GameObject>("Level Generator");
        // The raw pointer stays good after the node is moved into the list, since the move hands
        // over ownership and leaves the object where it is. The same holds for the parents when
        // the vector grows.
        auto* generator = node->AddComponent<LevelGeneratorScript>();
        engine::Ref<GameObject>* parents[] = {
            &generator->Generated_Walls,  &generator->Generated_Buildings,  &generator->Generated_Elements,
            &generator->Generated_Flora,  &generator->Generated_Awards,     &generator->Generated_LimitWalls,
            &generator->Generated_Mandatory, &generator->Generated_Enemies};
        for (size_t i = 0; i < std::size(PARENTS); ++i) {
            roots.push_back(std::make_unique<GameObject>(PARENTS[i]));
            *parents[i] = roots.back().get();
        }
        // Roots that the generator or the checks look up by name.
        for (const char* name : {"Camera Limit Top-Left", "Camera Limit Bottom-Right", "Player Container"})
            roots.push_back(std::make_unique<GameObject>(name));
        // The array gets a single entry whatever the level, so level 37 can't be found at index 36
        // and has to be found by its name.
        generator->mapsArray.emplace_back().path = "Data/Maps/" + std::to_string(level);
        generator->colorTablePath = "Data/ColorTable";
        roots.push_back(std::move(node));
        // Handed over last, when every reference and path is filled in.
        runtime->AddRoots(std::move(roots));
    }
};

TEST_F(ShippedLevelsTest, EveryLevelBuildsItsMandatoryContentFromCataloguedTemplates)
{
    // The step sets how much is covered: 1 builds all hundred levels, 10 builds 1, 11, 21 and so
    // on up to 91.
    for (int level = 1; level <= 100; level += CONTENT_SWEEP_STEP) {
        // A new capture for each level, so a bad line is reported with the level that caused it.
        engine::LogCapture log;
        Build(level);
        // No error, and no template asked for that the catalogue does not list.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << level << ": " << line.text;
            EXPECT_EQ(line.text.find("Nie moge instanciate"), std::string::npos) << level << ": " << line.text;
        }
        EXPECT_EQ(Children("Generated_Awards").size(), 3u) << level;
        EXPECT_NE(runtime->Find("Generated_Mandatory/Finish Position(Clone)"), nullptr) << level;
        // The two camera limits are opposite corners of the level: the left edge is at x = 0 and
        // the bottom edge at y = 0, so the differences below are its width and height.
        const engine::Vector2 topLeft = PositionOf(*runtime->Find("Camera Limit Top-Left"));
        const engine::Vector2 bottomRight = PositionOf(*runtime->Find("Camera Limit Bottom-Right"));
        EXPECT_EQ(topLeft.x, 0.0f);
        EXPECT_EQ(bottomRight.y, 0.0f);
        EXPECT_GT(bottomRight.x - topLeft.x, 1.0f) << level;
        EXPECT_GT(topLeft.y - bottomRight.y, 3.0f) << level;
        // The next level reuses the same root names. Without clearing the scene, the lookups by
        // name could find objects of the level before.
        runtime->DestroySceneObjects();
        Frames(1);
    }
}

TEST_F(ShippedLevelsTest, TheGameManagerPlaysTheThemeOfTheBuiltLevel)
{
    std::filesystem::copy(TANKRAID_CONTENT_DIR "/Sounds", content.Path() / "Sounds",
                          std::filesystem::copy_options::recursive);
    engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
    TempFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    auto* settings = runtime->CreateGameObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>();
    settings->levelsAmountInGame = 100;
    GameObject* audio = runtime->CreateGameObject("Audio Manager");
    // Kept inactive while its sounds are listed, so the manager first becomes active with all
    // three clips in place.
    audio->SetActive(false);
    auto* manager = audio->AddComponent<AudioManagerScript>();
    for (const char* clip : {"Sounds/Effects/FX UI - Game - Tank Engine", "Sounds/Music/_Theme Music B",
                             "Sounds/Music/_Theme Music A"})
        manager->soundsArray.emplace_back().clip.path = clip;
    audio->SetActive(true);

    Build(11);
    GameManagerScript::staticSelectedCurrentScene = "11";
    runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    // 190 frames, a little over three seconds at 60 frames a second.
    Frames(3 * 60 + 10);
    EXPECT_TRUE(manager->IsPlaying("_Theme Music B"));
    // Theme A is loaded as well, so silence here shows a choice and not a missing clip.
    EXPECT_FALSE(manager->IsPlaying("_Theme Music A"));

    // The order matters: the runtime goes first, while the audio device is still open for its
    // components. Then the static pointer to the destroyed manager is cleared, and the path is
    // reset before the temporary folder is deleted at the end of the test.
    runtime.reset();
    AudioManagerScript::currentInstance = nullptr;
    engine::AudioDevice::Close();
    engine::Application::SetPersistentDataPath({});
}

} // namespace
