/*
 * Checks how LevelGeneratorScript turns a map picture into a level. Most tests write templates and
 * a small PNG into the fixture's content folder, load the scene, and then read the result from the
 * children of the Generated_ parents, from the moved scene objects and from the captured log. The
 * pixel colour selects a kind from the colour table, the two camera limit pixels bound the working
 * area, and the level number selects the theme. Files have to be written before Load, since the
 * level is built during it. Messages are compared literally, so the Polish texts are part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <regex>

#include "LevelFixture.h"
#include "core/ApplicationBuildSettingsScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;

namespace {

class LevelGeneratorTest : public LevelFixture {
protected:
    // The pattern has to match a whole line, of whatever level, so a search for part of a line
    // needs ".*" on both sides. It serves lines with varying content, such as times in
    // milliseconds.
    bool LogMatches(const std::string& pattern) const
    {
        const std::regex re(pattern);
        for (const engine::LogLine& line : log.Lines())
            if (std::regex_match(line.text, re)) return true;
        return false;
    }
    engine::LogCapture log;
};

TEST_F(LevelGeneratorTest, BuildsTheWorkingAreaFromItsBottomLeftPixel)
{
    AllTemplates();
    const uint32_t wall = Colour("Wall Set");
    // Uses WriteMap because WriteLevel would put the camera limits in the picture's own corners.
    // Here they enclose x 3 to 40 and y 2 to 30, leaving a margin on every side. Walls at (3, 2)
    // and (40, 30) show that the borders belong to the area, and the neighbours one step outside
    // must be ignored.
    WriteMap("Data/Maps/1", 45, 35,
             {{3, 30, Colour("Camera Limit Top-Left")}, {40, 2, Colour("Camera Limit Bottom-Right")},
              {3, 2, wall}, {40, 30, wall}, {20, 15, wall},
              // Outside the working area on every side.
              {2, 2, wall}, {41, 30, wall}, {3, 31, wall}, {3, 1, wall}, {44, 34, wall}, {0, 0, wall}});
    Load("1");

    std::vector<GameObject*> walls = Children("Generated_Walls");
    ASSERT_EQ(walls.size(), 3u);
    // Positions are map pixels minus the bottom-left pixel (3, 2): (20, 15) becomes (17, 13) and
    // (40, 30) becomes (37, 28).
    EXPECT_EQ(PositionOf(*walls[0]), Vector2(0, 0));
    EXPECT_EQ(PositionOf(*walls[1]), Vector2(17, 13));
    EXPECT_EQ(PositionOf(*walls[2]), Vector2(37, 28));
    EXPECT_EQ(walls[0]->name, "Wall Set(Clone)");
    EXPECT_EQ(walls[0]->tag, "Prefabs/_Scene Elements/_Landscapes/A/Walls Set/Wall Set");
    // The template says 45 degrees, so 0 shows that the generator sets the angle of a wall itself.
    EXPECT_EQ(walls[0]->GetTransform().GetRotation(), 0.0f);
    EXPECT_EQ(PositionOf(*runtime->Find("Camera Limit Top-Left")), Vector2(0, 28));
    EXPECT_EQ(PositionOf(*runtime->Find("Camera Limit Bottom-Right")), Vector2(37, 0));

    // The counts follow from the sizes: the picture has 45 * 35 = 1575 pixels and the working area
    // 38 * 29 = 1102. Five of those are active, the two camera limits and three walls, which
    // leaves 1097 inactive.
    for (const char* line : {"Generating Scene for Level = 1", "Generating for Theme = A",
                             "position_CameraLimitTopLeft = ( x=3 , y=30)",
                             "position_CameraLimitBottomRight = ( x=40 , y=2)",
                             "GenerateLevel: 1 Iterowane Pixele Wszystkie = 1575",
                             "GenerateLevel: 1 Iterowane Pixele Obszaru Roboczego = 1102",
                             "GenerateLevel: 1 Aktywne Pixele Obszaru Roboczego = 5",
                             "GenerateLevel: 1 Nieaktywne Pixele Obszaru Roboczego = 1097"})
        EXPECT_TRUE(log.Contains(LogLevel::Message, line)) << line;
    EXPECT_TRUE(LogMatches("Czas znalezienia Obszaru Roboczego = [0-9]+ ms"));
    EXPECT_TRUE(LogMatches("Total loading time: [0-9]+ ms"));
    // The map has no award and no finish position, so both closing checks report an error although
    // the level itself was built.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GenerateLevel: 1 Ilosc Awards = 0, gdzie oczekiwana to 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GenerateLevel: 1 Ilosc Finish Position = 0"));
}

// One kind per case: the fixture's row of that name on a 3 x 3 map, built at (1, 1).
struct KindCase {
    // Must equal the name of a row in the fixture's colour table; Colour() records a failure
    // otherwise.
    const char* kindName;
    const char* parent;
    // A plain pointer, so the string behind it has to outlive the parameterised tests.
    const char* pathPattern;
};

// Adds the parameter to the existing fixture, so each KindCase runs as a test of its own with a
// fresh content folder and log.
class LevelKindTest : public LevelGeneratorTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LevelKindTest, BuildsTheKindUnderItsParent)
{
    const KindCase& c = GetParam();
    AllTemplates();
    WriteLevel("1", 3, 3, {{1, 1, Colour(c.kindName)}});
    Load("1");

    // Everything built but the background.
    std::vector<GameObject*> built;
    // Collects from all eight parents and not just the expected one, so a second object built
    // somewhere else makes the size check fail. The background tiles share Generated_Mandatory
    // with the finish position and are filtered out by name.
    for (const char* parent : {"Generated_Walls", "Generated_Buildings", "Generated_Elements", "Generated_Flora",
                               "Generated_Awards", "Generated_LimitWalls", "Generated_Mandatory", "Generated_Enemies"})
        for (GameObject* o : Children(parent))
            if (o->name != "A Background(Clone)") built.push_back(o);
    ASSERT_EQ(built.size(), 1u) << c.kindName;
    EXPECT_EQ(built[0]->GetTransform().GetParent()->GetGameObject().name, c.parent);
    EXPECT_TRUE(std::regex_match(built[0]->tag, std::regex(c.pathPattern))) << built[0]->tag;
    EXPECT_EQ(PositionOf(*built[0]), Vector2(1, 1));
}

// These prefixes must be defined before PATTERNS, which joins them while the globals are
// initialised in order.
const std::string LAND = "Prefabs/_Scene Elements/_Landscapes/";
const std::string COMMON = "Prefabs/_Scene Elements/_Common/";
const std::string ENEMY = "Prefabs/_Characters/Enemies/";
const std::string COLLECT = COMMON + "Collectable Objects/";
// Static storage keeps the strings alive for the c_str() pointers in the cases below. The cases
// refer to entries by index, so a new pattern belongs at the end; one inserted in the middle
// shifts the later cases. A character class covers a single digit, hence forms such as
// ([1-9]|1[0-2]) for 1 to 12.
const std::string PATTERNS[] = {
    "Prefabs/_Mandatory Elements/_Finish Position/Finish Position",
    "(" + LAND + "A/Flora/Tree/Tree Set [1-3] Variant|" + LAND + "A/Flora/Bush/Bush Set [1-6] Variant)",
    LAND + "A/Flora/Forest/Forest Set [1-3] Variant",
    "Prefabs/Limit Wall",
    COLLECT + "Award/Award",
    LAND + "A/Walls Set/Wall Set",
    LAND + "A/Rocks Set/Rocks Set [1-5]",
    COMMON + "Building Remains/Building Remains Set ([1-9]|1[0-2]) Variant",
    COMMON + "Buildings/House Mini ([1-9]|10) Variant",
    COMMON + "Buildings/Town District [1-4] Variant",
    COMMON + "Buildings/Willage District [1-4] Variant",
    ENEMY + "A/Movable/Enemy Container MA[1-5]",
    ENEMY + "A/Unmovable/Enemy Container UA[1-3]",
    ENEMY + "_Enemy Boss/A/(Single|Double)Cannon/Enemy Container Boss A[1-4] (Single|Double)Cannon Variant",
    COMMON + "Base/Base Mini/Base Mini ([1-9]|10) Variant",
    COMMON + "Base/Base Small/Base Small Set [1-8] Variant",
    COMMON + "Base/Base Big/Base Big Set [1-8] Variant",
    COMMON + "Base/Base Harbour/Base Harbour Set 1 Variant",
    COMMON + "Base/Base Airport/Base Airport Set [1-4] Variant",
    COMMON + "Enemies Objects/Sets/EnemyObjectSet Variant ([1-9]|1[0-9]|20)",
    LAND + "A/Mud Set/A Mud Set [1-5]",
    COLLECT + "Energy Set/Energy Set [1-5]",
    COLLECT + "Weapon Set/Weapon Set [1-6]",
    COLLECT + "Health Set/Health Set [1-5]",
    LAND + "A/Water Set/A Water Set",
    LAND + "A/Bridge Set/Bridge Variant",
    "Prefabs/Enemy Tower",
    COMMON + "Base/Base Mini/Base Mini Extra ([1-9]|10) Variant",
};
// Each case pairs a table name with the parent its copy must land under and the paths it may be
// drawn from. "Base Mini" and "Base Mini Extra" stay distinct because the whole tag has to match.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelKindTest,
    ::testing::Values(KindCase{"Finish Position", "Generated_Mandatory", PATTERNS[0].c_str()},
                      KindCase{"Flora Set", "Generated_Flora", PATTERNS[1].c_str()},
                      KindCase{"Forest Set", "Generated_Flora", PATTERNS[2].c_str()},
                      KindCase{"Limit Wall", "Generated_LimitWalls", PATTERNS[3].c_str()},
                      KindCase{"Award", "Generated_Awards", PATTERNS[4].c_str()},
                      KindCase{"Wall Set", "Generated_Walls", PATTERNS[5].c_str()},
                      KindCase{"Rocks Set", "Generated_Walls", PATTERNS[6].c_str()},
                      KindCase{"Building Remains Set", "Generated_Buildings", PATTERNS[7].c_str()},
                      KindCase{"House Mini", "Generated_Buildings", PATTERNS[8].c_str()},
                      KindCase{"Town District", "Generated_Buildings", PATTERNS[9].c_str()},
                      KindCase{"Willage District", "Generated_Buildings", PATTERNS[10].c_str()},
                      KindCase{"Enemy Movable", "Generated_Enemies", PATTERNS[11].c_str()},
                      KindCase{"Enemy Unmovable", "Generated_Enemies", PATTERNS[12].c_str()},
                      KindCase{"Enemy Boss", "Generated_Enemies", PATTERNS[13].c_str()},
                      KindCase{"Base Mini", "Generated_Buildings", PATTERNS[14].c_str()},
                      KindCase{"Base Small Set", "Generated_Buildings", PATTERNS[15].c_str()},
                      KindCase{"Base Big Set", "Generated_Buildings", PATTERNS[16].c_str()},
                      KindCase{"Base Harbour Set", "Generated_Buildings", PATTERNS[17].c_str()},
                      KindCase{"Base Airport Set", "Generated_Buildings", PATTERNS[18].c_str()},
                      KindCase{"EnemyObjectSet", "Generated_Elements", PATTERNS[19].c_str()},
                      KindCase{"Mud Set", "Generated_Elements", PATTERNS[20].c_str()},
                      KindCase{"Energy Set", "Generated_Elements", PATTERNS[21].c_str()},
                      KindCase{"Weapon Set", "Generated_Elements", PATTERNS[22].c_str()},
                      KindCase{"Health Set", "Generated_Elements", PATTERNS[23].c_str()},
                      KindCase{"Water Set", "Generated_Flora", PATTERNS[24].c_str()},
                      KindCase{"Bridge Variant", "Generated_Flora", PATTERNS[25].c_str()},
                      KindCase{"Enemy Tower", "Generated_Elements", PATTERNS[26].c_str()},
                      KindCase{"Base Mini Extra", "Generated_Buildings", PATTERNS[27].c_str()}));

TEST_F(LevelGeneratorTest, MovesTheSceneObjectsOfTheStartAndTheCornersOnly)
{
    AllTemplates();
    // A kind named after the player and a set is the player's start.
    WriteLevel("1", 5, 4, {{2, 1, Colour("Player Wall Set")}});
    Load("1");
    EXPECT_EQ(PositionOf(*runtime->Find("Player Container")), Vector2(2, 1));
    EXPECT_EQ(PositionOf(*runtime->Find("Camera Limit Top-Left")), Vector2(0, 3));
    EXPECT_EQ(PositionOf(*runtime->Find("Camera Limit Bottom-Right")), Vector2(4, 0));
    // The kind's name also contains "Wall Set", so this rules out that the start pixel is built as
    // a wall as well.
    EXPECT_TRUE(Children("Generated_Walls").empty());
}

TEST_F(LevelGeneratorTest, BuildsOnlyFullyOpaquePixelsOfExactlyATableColour)
{
    AllTemplates();
    const uint32_t wall = Colour("Wall Set");
    // The red byte is the lowest in a packed colour, so adding 1, 1 << 8 and 1 << 16 shifts red,
    // green and blue by a single step. Such near misses must not be built.
    WriteLevel("1", 6, 3,
               {{1, 1, wall}, {2, 1, Colour("Wall Set", 254)}, {3, 1, Colour("Wall Set", 128)},
                {4, 1, wall + 1}, {4, 0, wall + (1u << 8)}, {5, 1, wall + (1u << 16)}});
    Load("1");
    ASSERT_EQ(Children("Generated_Walls").size(), 1u);
    EXPECT_EQ(PositionOf(*Children("Generated_Walls")[0]), Vector2(1, 1));
    // The two corners, the wall and the three colours one step off are active.
    EXPECT_TRUE(log.Contains(LogLevel::Message, "GenerateLevel: 1 Aktywne Pixele Obszaru Roboczego = 6"));
    // Of the 6 * 3 = 18 pixels, 6 are active. The remaining 12 include the walls with opacity 254
    // and 128, so anything short of full opacity counts as inactive.
    EXPECT_TRUE(log.Contains(LogLevel::Message, "GenerateLevel: 1 Nieaktywne Pixele Obszaru Roboczego = 12"));
    // The second row of the wall's colour ("Rocks Set Shadowed") is never built.
    EXPECT_EQ(Children("Generated_Walls")[0]->tag, "Prefabs/_Scene Elements/_Landscapes/A/Walls Set/Wall Set");
    // Active pixels with a colour missing from the table are skipped without a warning.
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(LevelGeneratorTest, BuildsThreeAwardsAndOneFinishPositionAtMost)
{
    AllTemplates();
    const uint32_t award = Colour("Award"), finish = Colour("Finish Position");
    // Four awards stand in one column and two finish positions in the next, one more of each than
    // a level may have. Within a column the lower pixel comes first, so the award at (1, 3) and
    // the finish position at (2, 2) are the ones refused.
    WriteLevel("1", 4, 4, {{1, 0, award}, {1, 1, award}, {1, 2, award}, {1, 3, award}, {2, 1, finish}, {2, 2, finish}});
    Load("1");
    EXPECT_EQ(Children("Generated_Awards").size(), 3u);
    EXPECT_EQ(PositionOf(*Children("Generated_Awards")[2]), Vector2(1, 2));
    // The background lays 11 * 6 = 66 tiles under the same parent. It comes before the map pixels,
    // so the finish position is the last child.
    ASSERT_EQ(Children("Generated_Mandatory").size(), 66u + 1u);
    EXPECT_EQ(Children("Generated_Mandatory").back()->name, "Finish Position(Clone)");
    EXPECT_EQ(PositionOf(*Children("Generated_Mandatory").back()), Vector2(2, 1));
    EXPECT_EQ(log.Count("Proba wygenerowania 4 award! w levelu nr : 1"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Proba wygenerowania drugiego Finish Position w levelu nr : 1"));
    // The refused extras do not disturb the closing checks, which see exactly three awards and one
    // finish position.
    EXPECT_FALSE(LogMatches(".*Ilosc Awards.*"));
    EXPECT_FALSE(LogMatches(".*Ilosc Finish Position.*"));
}

TEST_F(LevelGeneratorTest, CountsOnlyAwardsThatWereBuilt)
{
    AllTemplates();
    // Two awards are below the expected three, so the number in the error has to be 2.
    WriteLevel("1", 4, 4, {{1, 1, Colour("Award")}, {1, 2, Colour("Award")}});
    Load("1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GenerateLevel: 1 Ilosc Awards = 2, gdzie oczekiwana to 3"));
}

TEST_F(LevelGeneratorTest, LogsEachMissingTemplateAndGoesOnWithTheNextPixel)
{
    // AllTemplates is left out on purpose: the wall is the sole template on disk. Its pixel lies
    // to the right of the two that fail, so finding it built shows that the scan went on.
    Template("Prefabs/_Scene Elements/_Landscapes/A/Walls Set/Wall Set");
    WriteLevel("1", 5, 3,
               {{1, 1, Colour("Bridge Variant")}, {2, 1, Colour("Enemy Tower")}, {3, 1, Colour("Wall Set")}});
    Load("1");
    EXPECT_EQ(Children("Generated_Walls").size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Nie moge instanciate prefabrykatu w sciezce : "
                                                "Prefabs/_Scene Elements/_Landscapes/A/Bridge Set/Bridge Variant"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Nie moge instanciate pixela"));
    // Logged once per background tile, so a missing tile does not end the laying of the others
    // either.
    EXPECT_EQ(log.Count("Nie moge instanciate prefabrykatu w sciezce : "
                        "Prefabs/_Scene Elements/_Landscapes/A/A Background"),
              66u);
}

TEST_F(LevelGeneratorTest, LaysTheThemedBackground)
{
    AllTemplates();
    const std::string tile = "Prefabs/_Scene Elements/_Landscapes/B/B Background";
    // Replaces the plain file that AllTemplates wrote for this path, because mirroring can be read
    // only from a SpriteRenderer.
    Template(tile, R"({"tag": ")" + tile + R"(", "components": [{"type": "SpriteRenderer"}]})");
    WriteLevel("11", 3, 3, {});
    Load("11");
    std::vector<GameObject*> tiles = Children("Generated_Mandatory");
    ASSERT_EQ(tiles.size(), 66u);
    // Counts tiles by state: 0 unmirrored, 1 flipped in x, 2 flipped in y.
    int mirrors[3] = {};
    for (int i = 0; i < 11; ++i) {
        // Tiles are created column by column, six to a column, so index i * 6 is the lowest tile
        // of column i.
        const Vector2 first = PositionOf(*tiles[size_t(i * 6)]);
        // The columns run from x = -30 to 170 in steps of 20. Exact comparison works because these
        // small whole numbers have exact float values.
        EXPECT_EQ(first.x, -30.0f + 20.0f * float(i));
        if (i == 0) {
            EXPECT_EQ(first.y, -20.0f);
        }
        // The first column starts at -20; the later ones start at a whole number from -30 to -20,
        // so neighbouring columns can be offset against each other.
        EXPECT_TRUE(first.y >= -30.0f && first.y <= -20.0f && first.y == std::floor(first.y)) << first.y;
        for (int j = 0; j < 6; ++j) {
            // Hides the path string of the same name declared above, which is why the tag is
            // compared with a literal below.
            const GameObject& tile = *tiles[size_t(i * 6 + j)];
            // Rows are 30 apart, so a column starting at -20 has its top tile at -20 + 5 * 30 =
            // 130.
            EXPECT_EQ(PositionOf(tile), Vector2(first.x, first.y + 30.0f * float(j)));
            EXPECT_EQ(tile.tag, "Prefabs/_Scene Elements/_Landscapes/B/B Background");
            const auto* drawn = tile.GetComponent<engine::SpriteRenderer>();
            EXPECT_FALSE(drawn->GetFlipX() && drawn->GetFlipY());
            ++mirrors[drawn->GetFlipX() ? 1 : drawn->GetFlipY() ? 2 : 0];
        }
    }
    // Half the tiles stay as they are; the other half are mirrored either way.
    EXPECT_GT(mirrors[0], 20);
    // Of 66 tiles, about 33 should stay plain and about 16 be flipped each way; the limits lie
    // well below that to leave room for the draw.
    EXPECT_GT(mirrors[1], 8);
    EXPECT_GT(mirrors[2], 8);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Generating for Theme = B"));
}

TEST_F(LevelGeneratorTest, ThemeDBuildsSnowHousesAndItsOwnWaterButMudOfThemeA)
{
    AllTemplates();
    // Level 31 is the first of theme D. The three kinds go to different parents, so index 0 under
    // each parent is the piece in question.
    WriteLevel("31", 5, 3, {{1, 1, Colour("House Mini")}, {2, 1, Colour("Water Set")}, {3, 1, Colour("Mud Set")}});
    Load("31");
    ASSERT_EQ(Children("Generated_Buildings").size(), 1u);
    EXPECT_TRUE(
        std::regex_match(Children("Generated_Buildings")[0]->tag, std::regex(".*/House Mini [0-9]+ Variant Snow")));
    // Water follows the level's theme, whereas the mud below has to come from theme A in the same
    // level.
    EXPECT_EQ(Children("Generated_Flora")[0]->tag, "Prefabs/_Scene Elements/_Landscapes/D/Water Set/D Water Set");
    EXPECT_TRUE(std::regex_match(Children("Generated_Elements")[0]->tag,
                                 std::regex("Prefabs/_Scene Elements/_Landscapes/A/Mud Set/A Mud Set [1-5]")));
}

TEST_F(LevelGeneratorTest, UsesTheFirstMapNamedAfterTheLevel)
{
    AllTemplates();
    WriteLevel("1", 3, 3, {{1, 1, Colour("Wall Set")}});
    // Has the same file name in another folder. It holds a different kind so that the result shows
    // which picture was read.
    WriteMap("Data/Other Maps/1", 3, 3, {{1, 1, Colour("Rocks Set")}});
    Load("1");
    EXPECT_EQ(Children("Generated_Walls").size(), 1u);
    // The count alone would not settle it, since rocks are also built under Generated_Walls; the
    // name does.
    EXPECT_EQ(Children("Generated_Walls")[0]->name, "Wall Set(Clone)");
}

TEST_F(LevelGeneratorTest, AMissingOrUnreadableMapBuildsNothingAndTheChecksReportIt)
{
    AllTemplates();
    std::filesystem::create_directories(content.Path() / "Data/Maps");
    content.Write("Data/Maps/10.png", "not a picture");
    for (const char* level : {"2", "10"}) {
        // Cleared on every pass so that the lines and the failure flag of level 2 cannot satisfy
        // the checks for level 10. Level 2 has no map at all, while level 10 has a file that is
        // not a PNG.
        log.Clear();
        engine::Application::ClearRunFailure();
        Load(level);
        EXPECT_TRUE(engine::Application::HasRunFailed()) << "a run that needs the level fails: " << level;
        const std::string prefix = std::string("GenerateLevel: ") + level;
        // Without a picture the corner stays at (0, 0) and no pixel is visited, yet the closing
        // checks still run and report the missing pieces.
        EXPECT_TRUE(log.Contains(LogLevel::Message, "position_CameraLimitTopLeft = ( x=0 , y=0)"));
        EXPECT_TRUE(log.Contains(LogLevel::Message, prefix + " Iterowane Pixele Wszystkie = 0"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, prefix + " Ilosc Awards = 0, gdzie oczekiwana to 3"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, prefix + " Ilosc Finish Position = 0"));
        // Takes the finished scene away, with a frame to follow, so the next pass does not find
        // this pass's generator.
        runtime->DestroySceneObjects();
        Frames(1);
    }
    // The log still holds the last pass, level 10, because it is cleared only at the start of a
    // pass.
    EXPECT_TRUE(LogMatches("Level map not loaded: .*10\\.png: not a PNG image"));
}

TEST_F(LevelGeneratorTest, AnUnreadableMapLoadedInStepsIsReportedOnceAsWhenLoadedAtOnce)
{
    AllTemplates();
    std::filesystem::create_directories(content.Path() / "Data/Maps");
    content.Write("Data/Maps/10.png", "not a picture");
    // Load() would set this, but it loads in one go, so the level is chosen by hand before the
    // stepwise load begins.
    GameManagerScript::staticSelectedCurrentScene = "10";
    engine::Application::ClearRunFailure();
    auto load = runtime->GetSystem<engine::SceneManager>().LoadSceneAsync("level");
    // Stops after 600 frames, so a load that never finishes fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !load->isDone; ++i) Frames(1);
    ASSERT_TRUE(load->isDone);
    EXPECT_TRUE(engine::Application::HasRunFailed());
    // Counts error lines that begin with the text; rfind with position 0 can match only at the
    // start of the line.
    size_t reported = 0;
    for (const engine::LogLine& line : log.Lines())
        reported += line.text.rfind("Level map not loaded: ", 0) == 0 && line.level == LogLevel::Error;
    EXPECT_EQ(reported, 1u) << "the preparation stays silent; the generator reports";
    EXPECT_TRUE(LogMatches("Level map not loaded: .*10\\.png: not a PNG image"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GenerateLevel: 10 Ilosc Awards = 0, gdzie oczekiwana to 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GenerateLevel: 10 Ilosc Finish Position = 0"));
}

TEST_F(LevelGeneratorTest, TheMenuSceneBuildsNothingButStillHidesTheEnemyBullets)
{
    AllTemplates();
    engine::Application::ClearRunFailure();
    Load("0");
    // Level 0 has no map here either, but unlike level 2 above this must not mark the run as
    // failed.
    EXPECT_FALSE(engine::Application::HasRunFailed());
    EXPECT_TRUE(Children("Generated_Mandatory").empty());
    EXPECT_FALSE(log.Contains(LogLevel::Message, "Generating for Theme = A"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Generating Scene for Level = 0"));
    for (GameObject* bullet : Children("Enemy Magazine A")) EXPECT_FALSE(bullet->GetActiveSelf());
}

TEST_F(LevelGeneratorTest, ADemoBuildNeverBuildsALevelAboveTen)
{
    AllTemplates();
    // Keeps whatever the game manager stores out of the real data folder.
    TempFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    // The settings object has to exist before Load, because the level is capped while the scene
    // loads.
    auto* settings = runtime->CreateGameObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>();
    settings->isDemoRelease = true;
    // Far above 12, so the cut to level 10 can only come from the demo setting and not from the
    // number of levels.
    settings->levelsAmountInGame = 100;
    WriteLevel("10", 3, 3, {{1, 1, Colour("Wall Set")}});
    Load("12");
    // The game manager of the scene, created after the generator, runs the capped level.
    auto* manager = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    // The path is static state shared with later tests, so it is reset while the temporary folder
    // still exists.
    engine::Application::SetPersistentDataPath({});

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DEMO RELEASE"));
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "10");
    EXPECT_EQ(manager->currentLevelName, "10");
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Generating Scene for Level = 10"));
    // Level 10 is the sole map written, so the wall shows that its picture was used and not merely
    // its name.
    EXPECT_EQ(Children("Generated_Walls").size(), 1u);
}

TEST_F(LevelGeneratorTest, TheThemeTableRunsFiveThemesOfTenLevelsTwice)
{
    // The theme depends on the number alone, so a generator without a scene will do.
    LevelGeneratorScript generator;
    std::string themes;
    // Picks both sides of several borders: 10 and 11 give A and B, 50 and 51 give E and A. Level
    // 51 starts the second round, so 100 ends on E just as 50 does.
    for (int level : {1, 10, 11, 20, 21, 31, 41, 50, 51, 60, 61, 71, 81, 91, 100})
        themes += generator.ReturnThemeForGivenSceneNumber(level);
    EXPECT_EQ(themes, "AABBCDEEAABCDEE");
}

} // namespace
