/*
 * Checks what LevelGeneratorScript::GenerateObject makes for a given name: which template is
 * copied, where the copy is placed, how it is turned and whether it is gone about three seconds
 * later. The fixture loads a level 1 whose map holds just its two camera corners and sets up an
 * anchor, then the tests call the generator directly. A copy is recognised by its tag, because the
 * fixture's templates carry their own path there. Lifetimes are followed through Ref, which tests
 * false once its object is destroyed, while frames run in scaled game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "GameTimeWaits.h"
#include "LevelFixture.h"
#include "platform/app/Log.h"
#include "platform/time/Time.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Vector2;

namespace {

// Where a copy's angle comes from: Random is a whole number of degrees from 0 to 359, Template
// keeps the 45 written into the fixture's templates, and Same takes over the anchor's angle, here
// 30.
enum class Turn { Random, Template, Same };

struct NameCase {
    const char* name;
    // Matched against the whole tag, so an extra suffix or a missing number fails. A '[' also
    // marks a name whose template is drawn by number, and the first test then expects more than
    // one path.
    std::string pathPattern;
    Turn turn;
    // True if the copy is destroyed between 2.9 and 3.1 seconds of scaled time after the call;
    // false if it still exists at 3.1.
    bool isRemoved;
};

// These strings must stay above NAME_TABLE: globals of one source file are initialised from top to
// bottom, and the table joins them into its patterns.
const std::string BULLET = "Prefabs/_Scene Elements/_Common/Explosion/Bullet/";
const std::string OBJECT = "Prefabs/_Scene Elements/_Common/Explosion/Object/";
const std::string EFFECTS = "Prefabs/_Scene Elements/_Common/Effects/";

// The names are lookup keys, so they keep the generator's spelling, "Multi Explossion Effect 1"
// included. A name it does not know yields an empty object without the expected tag.
const NameCase NAME_TABLE[] = {
    {"Explosion Bullet Player A", BULLET + "Explosion Bullet Player A", Turn::Random, true},
    {"Explosion Bullet Player B", BULLET + "Explosion Bullet Player B", Turn::Random, true},
    {"Explosion Bullet Player C", BULLET + "Explosion Bullet Player C", Turn::Random, true},
    {"Explosion Bullet Player D", BULLET + "Explosion Bullet Player D", Turn::Random, true},
    {"Explosion Bullet Enemy A", BULLET + "Explosion Bullet Enemy A", Turn::Random, true},
    {"Explosion Object Energy", OBJECT + "Explosion Object Energy", Turn::Random, true},
    {"Explosion Object Player", OBJECT + "Explosion Object Player", Turn::Random, true},
    {"Explosion Object Enemy", OBJECT + "Explosion Object Enemy", Turn::Random, true},
    {"Explosion Effect 1", EFFECTS + "Explosion Effect 1", Turn::Random, true},
    {"Explosion Effect 2", EFFECTS + "Explosion Effect 2", Turn::Random, true},
    {"Explosion Effect 3", EFFECTS + "Explosion Effect 3", Turn::Random, true},
    {"Explosion Effect 4 Yellow", EFFECTS + "Explosion Effect 4 Yellow", Turn::Random, true},
    {"Explosion Effect 4 Green", EFFECTS + "Explosion Effect 4 Green", Turn::Random, true},
    {"Explosion Effect 4 Red", EFFECTS + "Explosion Effect 4 Red", Turn::Random, true},
    {"Explosion Effect 4 Blue", EFFECTS + "Explosion Effect 4 Blue", Turn::Random, true},
    {"Multi Explossion Effect 1", EFFECTS + "Multi Explossion Effect 1", Turn::Random, true},
    {"Collected Effect 1", EFFECTS + "Collected Effect 1", Turn::Template, true},
    {"Collected Effect 2", EFFECTS + "Collected Effect 2", Turn::Template, true},
    {"Smoke Effect", EFFECTS + "Smoke Effect [1-3]", Turn::Template, false},
    {"Smoke Effect 4 Green", EFFECTS + "Smoke Effect 4 Green", Turn::Template, false},
    {"Smoke Effect 4 Red", EFFECTS + "Smoke Effect 4 Red", Turn::Template, false},
    {"Smoke Effect 4 Yellow", EFFECTS + "Smoke Effect 4 Yellow", Turn::Template, false},
    {"Smoke Effect 4 Blue", EFFECTS + "Smoke Effect 4 Blue", Turn::Template, false},
    {"Enemy Remains", "Prefabs/_Characters/Enemies/A/Remains/Enemy Remains A[1-3]", Turn::Random, false},
    {"Enemy Tower Remains", "Prefabs/_Characters/Enemies/_Enemy Tower/Enemy Tower Remains [1-3]", Turn::Random, false},
    {"Enemy Remains Platform", "Prefabs/_Characters/Enemies/_Common/Enemy Remains Platform [1-3]", Turn::Random, false},
    {"Exp Remains", "Prefabs/_Scene Elements/_Common/Explosion/ExplosionRemains/Exp Remains [1-3]", Turn::Random,
     false},
    {"Ruins Landscape", "Prefabs/_Scene Elements/_Common/Stones/Ruins Landscape/Ruins Landscape [1-3]", Turn::Random,
     false},
    {"Ruins Base", "Prefabs/_Scene Elements/_Common/Base/Ruins Base/Ruins Base [1-6]", Turn::Random, false},
    {"EnemyObject A", "Prefabs/_Scene Elements/_Common/Enemies Objects/EnemyObject A Destroyed [12]", Turn::Random,
     false},
    {"EnemyObject B", "Prefabs/_Scene Elements/_Common/Enemies Objects/EnemyObject B Destroyed [12]", Turn::Random,
     false},
    {"EnemyObject C", "Prefabs/_Scene Elements/_Common/Enemies Objects/EnemyObject C Destroyed [12]", Turn::Same,
     false},
    {"EnemyObject D", "Prefabs/_Scene Elements/_Common/Enemies Objects/EnemyObject D Destroyed [12]", Turn::Same,
     false},
};

class GenerateObjectTest : public LevelFixture {
protected:
    GenerateObjectTest()
    {
        // Templates and map have to be on disk before Load, which builds the level from them.
        AllTemplates();
        WriteLevel("1", 3, 3, {});
        generator = Load("1");
        anchor = runtime->CreateGameObject("Anchor");
        // Position and angle are neither zero nor the templates' 45 degrees, so a value taken from
        // the anchor cannot be mistaken for a default.
        anchor->GetTransform().SetPosition({5, 6, 0});
        anchor->GetTransform().SetRotation(30);
    }
    // Runs frames until that much scaled time has passed since the call.
    void WaitSeconds(double seconds)
    {
        game_time_waits::RunFor(*runtime, seconds);
    }
    LevelGeneratorScript* generator;
    GameObject* anchor;
    // Members are constructed before the constructor body runs, so the capture is already in place
    // while the level loads.
    engine::LogCapture log;
};

TEST_F(GenerateObjectTest, EveryNameHasItsTemplateTurnAndLifetime)
{
    // Enough calls to tell a draw from a fixed result: with two equally likely templates, twelve
    // equal draws have odds of 1 in 2048.
    constexpr int CALLS = 12;
    // Pointing into NAME_TABLE is fine because the table is static; the Refs show later which
    // copies are gone.
    std::vector<std::pair<const NameCase*, Ref<GameObject>>> made;
    for (const NameCase& c : NAME_TABLE) {
        SCOPED_TRACE(c.name);
        std::set<float> turns;
        std::set<std::string> paths;
        for (int i = 0; i < CALLS; ++i) {
            GameObject* o = generator->GenerateObject(c.name, anchor);
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(std::regex_match(o->tag, std::regex(c.pathPattern))) << o->tag;
            EXPECT_EQ(o->GetTransform().GetParent()->GetGameObject().name, "Generated_Elements");
            EXPECT_EQ(PositionOf(*o), Vector2(5, 6));
            const float turn = o->GetTransform().GetRotation();
            EXPECT_EQ(turn, std::floor(turn));
            EXPECT_TRUE(turn >= 0 && turn < 360);
            turns.insert(turn);
            paths.insert(o->tag);
            made.emplace_back(&c, o);
        }
        switch (c.turn) {
        case Turn::Random: EXPECT_GT(turns.size(), 3u); break;
        case Turn::Template: EXPECT_EQ(turns, std::set<float>{45.0f}); break;
        case Turn::Same: EXPECT_EQ(turns, std::set<float>{30.0f}); break;
        }
        // Names with a number draw it; the others never vary.
        EXPECT_EQ(paths.size() > 1, c.pathPattern.find('[') != std::string::npos) << paths.size();
    }
    EXPECT_EQ(log.Count("Nie moge instanciate prefabrykatu w sciezce : "), 0u);

    // No frame runs inside the loops above, so the copies share one start time. 2.9 and then 0.2
    // seconds check just before and just after the three-second mark.
    WaitSeconds(2.9);
    for (auto& [c, o] : made) EXPECT_TRUE(o) << c->name;
    WaitSeconds(0.2);
    for (auto& [c, o] : made) EXPECT_EQ(bool(o), !c->isRemoved) << c->name;
}

TEST_F(GenerateObjectTest, EnemyRemainsReadTheThemeOfTheLevelAfresh)
{
    // The theme is deliberately left stale: scene 31 belongs to theme D, so a path with D shows
    // that the call works the theme out again from the scene number and stores it.
    generator->currentSceneNumber = 31;
    generator->currentTheme = 'A';
    GameObject* remains = generator->GenerateObject("Enemy Remains", anchor);
    EXPECT_TRUE(std::regex_match(remains->tag, std::regex(".*/Enemies/D/Remains/Enemy Remains D[1-3]")));
    EXPECT_EQ(generator->currentTheme, 'D');
}

TEST_F(GenerateObjectTest, AnUnknownNameGivesAnEmptyObjectThatIsRemoved)
{
    // Differs from a known name just in its capitals, which shows that the lookup is
    // case-sensitive.
    Ref<GameObject> result = generator->GenerateObject("explosion effect 1", anchor);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name, "New Game Object");
    EXPECT_TRUE(result->GetComponents<engine::Component>().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nie moge wygenerowac explosion effect 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Nie moge instanciate prefabrykatu w sciezce : "));
    WaitSeconds(3.1);
    EXPECT_FALSE(result);
}

TEST_F(GenerateObjectTest, AMissingTemplateGivesAnEmptyObject)
{
    // Deleted after the level has loaded, so the template has to be looked up when the object is
    // requested. The lifetime still follows the name: smoke is kept even when the result is an
    // empty object.
    std::filesystem::remove(content.Path() / (EFFECTS + "Smoke Effect 4 Red.json"));
    Ref<GameObject> result = generator->GenerateObject("Smoke Effect 4 Red", anchor);
    EXPECT_EQ(result->name, "New Game Object");
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Nie moge instanciate prefabrykatu w sciezce : " + EFFECTS +
                                                    "Smoke Effect 4 Red"));
    WaitSeconds(3.1);
    EXPECT_TRUE(result) << "smoke is not removed";
}

TEST_F(GenerateObjectTest, EachCopyLeavesAnEmptyObjectAndIsRemovedOnItsOwnClock)
{
    Ref<GameObject> first = generator->GenerateObject("Collected Effect 1", anchor);
    WaitSeconds(1.0);
    Ref<GameObject> second = generator->GenerateObject("Collected Effect 1", anchor);
    auto leftovers = [&] {
        size_t n = 0;
        for (auto& root : runtime->GetRoots()) n += root->name == "New Game Object";
        return n;
    };
    // Each call leaves one empty root object beside the copy, and these stay at two after both
    // copies are gone.
    EXPECT_EQ(leftovers(), 2u);
    // The first copy is now 3.1 seconds old and the second 2.1; one more second brings the second
    // to 3.1.
    WaitSeconds(2.1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    WaitSeconds(1.0);
    EXPECT_FALSE(second);
    EXPECT_EQ(leftovers(), 2u);
}

TEST_F(GenerateObjectTest, RemovalWaitsWhileTheGameIsFrozen)
{
    Ref<GameObject> effect = generator->GenerateObject("Explosion Effect 2", anchor);
    engine::Time::SetTimeScale(0.0f);
    Frames(400);
    EXPECT_TRUE(effect);
    // Has to be restored before waiting, because WaitSeconds counts scaled time, which stands
    // still at scale 0.
    engine::Time::SetTimeScale(1.0f);
    WaitSeconds(3.1);
    EXPECT_FALSE(effect);
}

} // namespace
