/*
 * Checks what the level generator places for coloured map pixels, named markers and direct calls,
 * and which numbered variant it picks. A typical test registers templates through the fixture,
 * writes a small map, loads it, and reads back the children of the Generated_ parents, whose tags
 * hold the path of the template they came from. Templates and maps have to be in place before
 * Load, because loading does the placing. Where the variant is drawn at random, a test either
 * gives the same content to each candidate template or draws hundreds of times and checks the
 * lowest number, the highest number and the shares.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "LevelFixture.h"
#include "platform/app/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;

// Stands in for the enemy's behaviour component: only the flag the generator sets.
class EnemyBodyProbe : public engine::Component {
public:
    bool isGeneratedFromMarker = false;
    // The flag is exposed under its name, so code that holds just a Component can reach it without
    // knowing this class.
    void Reflect(engine::FieldVisitor& v) override { v.Field("isGeneratedFromMarker", isGeneratedFromMarker); }
};
// Registration lets the template JSON further down ask for this class by the string
// "EnemyBodyProbe".
ENGINE_REGISTER_COMPONENT(EnemyBodyProbe);

namespace {

// The closing slash is part of the prefix, so callers append a folder name directly.
const std::string COMMON_PREFABS = "Prefabs/_Scene Elements/_Common/";

class LevelSetsTest : public LevelFixture {
protected:
    // An empty level 1, so that the generator is ready for direct calls.
    LevelGeneratorScript* EmptyLevel()
    {
        // No pixel is listed, so what a test later finds under the parents comes from its own
        // calls.
        WriteLevel("1", 3, 3, {});
        return Load("1");
    }
    // For the tags under the parent that match the pattern: its second group (a number) by
    // its first.
    std::map<std::string, std::vector<int>> VariantsUnder(const std::string& parent, const std::string& pattern)
    {
        // The pattern needs two groups, the second made of digits, as stoi throws on anything
        // else. The whole tag has to match; others are left out without a failure. With the
        // pattern of the rewarded items, a tag ending in "Energy Set Rewarded/Energy Set Rewarded
        // 3" adds 3 to the list under "Energy Set Rewarded".
        std::map<std::string, std::vector<int>> out;
        const std::regex re(pattern);
        for (GameObject* o : Children(parent)) {
            std::smatch m;
            if (std::regex_match(o->tag, m, re)) out[m[1]].push_back(std::stoi(m[2]));
        }
        return out;
    }
    // An empty list gives 0, which can't be mistaken for a variant because those count from 1. It
    // also keeps end() from being dereferenced when a family was not drawn at all.
    static int Max(const std::vector<int>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    static int Min(const std::vector<int>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    // GoogleTest builds a new fixture for each test, so counts start from nothing every time.
    engine::LogCapture log;
};

TEST(SetProperVariantTest, TheFirstHalfTransparentNeighbourGivesTheHarbourItsSide)
{
    // A neighbour counts as a mark when its alpha lies strictly between 0.4 and 0.6. Sides are
    // tried in the order left, right, up, down, giving 1 to 4, and 1 is also the answer when none
    // qualifies. The last two cases pin the limits: bytes 102 and 153 are exactly 0.4 and 0.6 and
    // fail, while 103 (0.404) and 152 (0.596) pass, so up wins over down with 3.
    const engine::Color none = engine::Color::Clear(), half = {0, 0, 0, 0.5f}, opaque = engine::Color::White();
    struct Case {
        engine::Color left, right, up, down;
        int variant;
    } cases[] = {
        {none, none, none, none, 1},
        {half, none, none, half, 1},
        {none, half, none, none, 2},
        {none, half, half, half, 2},
        {none, none, half, none, 3},
        {none, none, none, half, 4},
        {opaque, opaque, opaque, opaque, 1},
        {{0, 0, 0, 0.4f},
         {0, 0, 0, 0.6f},
         engine::Color::FromBytes(0, 0, 0, 102),
         engine::Color::FromBytes(0, 0, 0, 153),
         1},
        {none, none, engine::Color::FromBytes(0, 0, 0, 103), engine::Color::FromBytes(0, 0, 0, 152), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelGeneratorScript::SetProperVariant(c.left, c.right, c.up, c.down), c.variant);
}

TEST_F(LevelSetsTest, AHarbourTakesItsVariantFromTheMarksBesideIt)
{
    AllTemplates();
    // Alpha 128 is 128/255, about 0.502, inside the range that makes a neighbour a mark.
    const uint32_t harbour = Colour("Base Harbour Set"), mark = Colour("Limit Wall", 128);
    // The four harbours have a mark on the right (2), above (3), on the left and below (left is
    // tried first, so 1), and none (1). The last one stands in column 12 of a map 13 wide, so its
    // right neighbour would lie outside the map.
    WriteLevel("1", 13, 5,
               {{2, 2, harbour}, {3, 2, mark}, {6, 2, harbour}, {6, 3, mark}, {9, 2, harbour}, {8, 2, mark},
                {9, 1, mark}, {12, 3, harbour}});
    Load("1");
    std::vector<std::string> tags;
    for (GameObject* o : Children("Generated_Buildings")) tags.push_back(o->tag);
    const std::string base = COMMON_PREFABS + "Base/Base Harbour/Base Harbour Set ";
    EXPECT_EQ(tags, (std::vector<std::string>{base + "2 Variant", base + "3 Variant", base + "1 Variant",
                                              base + "1 Variant"}));
    // This test writes no art, so an attempt to restyle a harbour from that folder would show up
    // as a missing sprite.
    EXPECT_EQ(log.Count("No sprite found in Resources: Art/_Scene Elements/_Common/Base/"), 0u);
}

TEST_F(LevelSetsTest, MarkersPlaceWhatTheirNamesAskForAndAreRemoved)
{
    AllTemplates();
    // Positions are local and add up: the house at (2, 2), the Markers node at (1, 0), then the
    // marker. So enemyMarker at (1, 1) ends at (4, 3). The numbered "treeMarker (1)" has to work
    // like a plain one, "oddMarker" matches no kind, and the inactive tree has to be passed over.
    const std::string markers = R"json({"children": [{"name": "Markers", "position": [1, 0], "children": [
        {"name": "enemyMarker", "position": [1, 1]},
        {"name": "treeMarker (1)", "position": [-1, 1]},
        {"name": "energyMarker", "position": [0, 2]},
        {"name": "healthMarker", "position": [2, 0]},
        {"name": "oddMarker"},
        {"name": "treeMarker", "active": false, "position": [5, 5]}]}]})json";
    // The house variant is picked at random, so each of the ten gets the same markers and the
    // outcome does not depend on the pick.
    for (int r = 1; r <= 10; ++r) Template(COMMON_PREFABS + "Buildings/House Mini " + std::to_string(r) + " Variant", markers);
    const std::string enemy = R"({"children": [{"name": "Enemy Body", "components": [{"type": "EnemyBodyProbe"}]}]})";
    for (int r = 1; r <= 5; ++r)
        Template("Prefabs/_Characters/Enemies/A/Movable/Enemy Container MA" + std::to_string(r), enemy);
    WriteLevel("1", 8, 6, {{2, 2, Colour("House Mini")}, {6, 1, Colour("Enemy Movable")}});
    Load("1");

    std::vector<GameObject*> enemies = Children("Generated_Enemies");
    ASSERT_EQ(enemies.size(), 2u);
    // The first enemy comes from the house's marker, the second from the map pixel at (6, 1). Just
    // the first may carry the flag.
    EXPECT_EQ(PositionOf(*enemies[0]), Vector2(4, 3));
    EXPECT_TRUE(enemies[0]->GetComponentInChildren<EnemyBodyProbe>()->isGeneratedFromMarker);
    EXPECT_FALSE(enemies[1]->GetComponentInChildren<EnemyBodyProbe>()->isGeneratedFromMarker);
    // One tree, although the template has two tree markers: the inactive one adds nothing.
    ASSERT_EQ(Children("Generated_Flora").size(), 1u);
    EXPECT_EQ(PositionOf(*Children("Generated_Flora")[0]), Vector2(2, 3));
    EXPECT_TRUE(
        std::regex_match(Children("Generated_Flora")[0]->tag, std::regex(".*/A/Flora/Tree/Tree Set [1-3] Variant")));
    std::vector<GameObject*> supplies = Children("Generated_Elements");
    ASSERT_EQ(supplies.size(), 2u);
    EXPECT_EQ(PositionOf(*supplies[0]), Vector2(3, 4));
    EXPECT_TRUE(std::regex_match(supplies[0]->tag, std::regex(".*/Energy Set/Energy Set [1-5]")));
    EXPECT_EQ(PositionOf(*supplies[1]), Vector2(5, 2));
    EXPECT_TRUE(std::regex_match(supplies[1]->tag, std::regex(".*/Health Set/Health Set [1-5]")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ERROR] Nie moge zainstacjonowac markera o nazwie oddMarker"));

    GameObject* house = Children("Generated_Buildings").at(0);
    // The removal is checked after a frame has run, not straight after loading.
    Frames(1);
    EXPECT_EQ(house->GetTransform().Find("Markers"), nullptr);
}

TEST_F(LevelSetsTest, InactiveMarkersAreNeitherProcessedNorRemoved)
{
    AllTemplates();
    for (int r = 1; r <= 12; ++r)
        Template(COMMON_PREFABS + "Building Remains/Building Remains Set " + std::to_string(r) + " Variant",
                 R"({"children": [{"name": "Markers", "active": false, "children": [{"name": "treeMarker"}]}]})");
    WriteLevel("1", 3, 3, {{1, 1, Colour("Building Remains Set")}});
    Load("1");
    // Gives a removal the same frame to take effect as in the test above; without it the last
    // check could pass too early.
    Frames(1);
    EXPECT_TRUE(Children("Generated_Flora").empty());
    EXPECT_NE(Children("Generated_Buildings").at(0)->GetTransform().Find("Markers"), nullptr);
}

TEST_F(LevelSetsTest, BasesStyleTheirElementsAndProcessTheirMarkers)
{
    AllTemplates();
    const std::string art = "Art/_Scene Elements/_Common/Base/";
    std::filesystem::create_directories(content.Path() / art);
    // Art exists for "Wall" in three versions and for nothing else, so a lookup for the roof has
    // to fail.
    for (int k = 1; k <= 3; ++k)
        content.Write(art + "Wall V" + std::to_string(k) + ".svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-1 -1 2 2"></svg>)");
    const std::string drawn = R"(, "components": [{"type": "SpriteRenderer"}]})";
    // The names test how a trailing number is dropped: "Wall (3)" and "Wall" both look for Wall
    // art, and "Roof  (12)" has two spaces before its number. "Wall (2)" has no SpriteRenderer, so
    // there is nothing to put a sprite on.
    const std::string base = R"json({"children": [
        {"name": "Base Elements", "children": [{"name": "Wall (3)")json" +
                             drawn + R"json(, {"name": "Wall")json" + drawn + R"json(, {"name": "Roof  (12)")json" +
                             drawn + R"json(, {"name": "Wall (2)"}]},
        {"name": "Markers", "children": [{"name": "healthMarker", "position": [0, 1]}]}]})json";
    for (int r = 1; r <= 10; ++r) Template(COMMON_PREFABS + "Base/Base Mini/Base Mini " + std::to_string(r) + " Variant", base);
    WriteLevel("1", 3, 4, {{1, 1, Colour("Base Mini")}, {2, 2, Colour("Base Mini")}});
    Load("1");

    std::vector<GameObject*> bases = Children("Generated_Buildings");
    ASSERT_EQ(bases.size(), 2u);
    std::set<std::string> versions;
    for (GameObject* b : bases) {
        std::vector<std::string> sprites;
        for (auto& element : b->GetTransform().Find("Base Elements")->GetGameObject().GetChildren())
            if (auto* r = element->GetComponent<engine::SpriteRenderer>()) sprites.push_back(r->sprite.path);
        ASSERT_EQ(sprites.size(), 3u);
        EXPECT_TRUE(std::regex_match(sprites[0], std::regex(art + "Wall V[1-3]"))) << sprites[0];
        EXPECT_EQ(sprites[1], sprites[0]) << "one version per base";
        EXPECT_EQ(sprites[2], "") << "no such sprite: the element keeps its own";
        versions.insert(sprites[0]);
    }
    // The roof and the element that has nothing to draw with, for each base.
    EXPECT_EQ(log.Count("No sprite found in Resources: " + art), 4u);
    // Cutting the seven characters of "(Clone)" off the copy's name gives back the template it was
    // made from, whichever of the ten was drawn.
    const std::string copyName = bases[0]->name;
    const GameObject* source = engine::Resources::LoadTemplate(
        COMMON_PREFABS + "Base/Base Mini/" + copyName.substr(0, copyName.size() - std::string("(Clone)").size()));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetTransform().Find("Base Elements/Wall")->GetGameObject().GetComponent<engine::SpriteRenderer>()
                  ->sprite.path,
              "")
        << "the shared template stays as loaded";
    ASSERT_EQ(Children("Generated_Elements").size(), 2u);
    // The base at (1, 1) plus the marker's offset (0, 1).
    EXPECT_EQ(PositionOf(*Children("Generated_Elements")[0]), Vector2(1, 2));
}

TEST_F(LevelSetsTest, EnemyVariantsGrowWithTheLevelAndBossesDrawTheirCannon)
{
    AllTemplates();
    LevelGeneratorScript* generator = EmptyLevel();
    // The levels sit on both sides of the steps: the highest movable variant goes from 5 at level
    // 10 to 10 at level 11, then to 15 at 21 and 20 at 31. Level 100 shows that it stays there.
    struct Case {
        int level;
        int movable, unmovable;
        double singleCannonShare;
    } cases[] = {{0, 5, 3, 1.0}, {10, 5, 3, 0.5}, {11, 10, 4, 0.25}, {20, 10, 4, 0.25},
                 {21, 15, 6, 0.25}, {31, 20, 6, 0.25}, {100, 20, 6, 0.25}};
    for (const Case& c : cases) {
        // The old generator goes with its scene, so the pointer is fetched again from the new
        // load. Leftover enemies would spoil the counts below.
        runtime->DestroySceneObjects();
        Frames(1);
        generator = Load("1");
        generator->currentSceneNumber = c.level;
        for (int i = 0; i < 400; ++i) {
            generator->InstanciateEnemy({0, 0}, "M");
            generator->InstanciateEnemy({0, 0}, "U");
            generator->InstanciateEnemy({0, 0}, "B");
        }
        generator->InstanciateEnemy({0, 0}, "X");
        // The group around the fixed letter A is there because VariantsUnder needs a key as its
        // first group.
        auto m = VariantsUnder("Generated_Enemies", ".*/A/Movable/Enemy Container M(A)([0-9]+)");
        auto u = VariantsUnder("Generated_Enemies", ".*/A/Unmovable/Enemy Container U(A)([0-9]+)");
        // The back reference makes the folder and the file name agree on the cannon.
        auto boss = VariantsUnder("Generated_Enemies",
                                  ".*/_Enemy Boss/A/(\\w+)Cannon/Enemy Container Boss A([1-4]) \\1Cannon Variant");
        EXPECT_EQ(Min(m["A"]), 1);
        EXPECT_EQ(Max(m["A"]), c.movable) << c.level;
        EXPECT_EQ(Max(u["A"]), c.unmovable) << c.level;
        // With 400 draws a share of 0.5 has a standard deviation of 0.025, so 0.07 leaves room for
        // nearly three of them. A tighter bound would fail now and then by chance.
        EXPECT_NEAR(double(boss["Single"].size()) / 400.0, c.singleCannonShare, 0.07) << c.level;
        EXPECT_EQ(boss["Single"].size() + boss["Double"].size(), 400u);
        EXPECT_EQ(Max(boss["Single"]), 4);
        // At level 0 every boss has a single cannon, so the double list is empty and Max gives 0.
        EXPECT_EQ(Max(boss["Double"]), c.level == 0 ? 0 : 4);
        // Three calls in each of 400 rounds make 1200; the call with type "X" adds none.
        EXPECT_EQ(Children("Generated_Enemies").size(), 1200u) << "an unknown type places nothing";
    }
}

TEST_F(LevelSetsTest, RewardedItemsAreEnergyHealthOrWeaponsFromTheirRewardedFolders)
{
    AllTemplates();
    LevelGeneratorScript* generator = EmptyLevel();
    for (int i = 0; i < 300; ++i) generator->InstanciateRewardedItem({3, 4});
    auto sets = VariantsUnder("Generated_Elements", ".*/Collectable Objects/(\\w+ Set Rewarded)/\\1 ([0-9]+)");
    // Three keys whose sizes add up to the 300 calls mean that each call placed exactly one item
    // of a known family.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets["Energy Set Rewarded"].size() + sets["Health Set Rewarded"].size() +
                  sets["Weapon Set Rewarded"].size(),
              300u);
    EXPECT_EQ(Max(sets["Energy Set Rewarded"]), 3);
    EXPECT_EQ(Max(sets["Health Set Rewarded"]), 3);
    EXPECT_EQ(Max(sets["Weapon Set Rewarded"]), 8);
    EXPECT_EQ(PositionOf(*Children("Generated_Elements")[0]), Vector2(3, 4));
    for (int i = 0; i < 300; ++i) {
        generator->InstanciateEnergySet({0, 0}, "Energy Set");
        generator->InstanciateWeaponSet({0, 0}, "Weapon Set");
    }
    // The 300 rewarded items are still under the parent. This pattern wants a slash right after
    // "Set", so their "Set Rewarded" folders don't match and can't raise the maxima.
    sets = VariantsUnder("Generated_Elements", ".*/Collectable Objects/(\\w+ Set)/\\1 ([0-9]+)");
    EXPECT_EQ(Max(sets["Energy Set"]), 5);
    EXPECT_EQ(Max(sets["Weapon Set"]), 6);
}

} // namespace
