/*
 * Checks the table that decides which physics layers collide, from parsing its JSON text to its
 * effect on moving bodies. The first tests parse strings directly and compare lookups or error
 * messages. The next goes through the content folder, where a missing or broken file must give the
 * default table. The last ones install a table in a running physics system and watch contacts
 * through a journal.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"
#include "platform/physics/PhysicsLayers.h"

#include "TempFolder.h"
#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Bullets ignore both the walls and each other. Walls against walls is not listed, so that pair
// still collides.
const char* TABLE = R"({
  "layers": [{"index": 0, "name": "Default"}, {"index": 8, "name": "Bullets"}, {"index": 9, "name": "Walls"}],
  "ignoredPairs": [["Bullets", "Walls"], ["Bullets", "Bullets"]]
})";

TEST(PhysicsLayersTest, ReadsNamesAndTheIgnoredPairs)
{
    PhysicsLayers layers = PhysicsLayers::Parse(TABLE, "Layers.json");
    EXPECT_EQ(layers.NameToLayer("Walls"), 9);
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    EXPECT_EQ(layers.LayerToName(8), "Bullets");
    // An unknown name adds no bit: 256 for layer 8 plus 512 for layer 9.
    EXPECT_EQ(layers.GetMask({"Bullets", "Walls", "Nothing"}), (1u << 8) | (1u << 9));
    EXPECT_FALSE(layers.Collide(8, 9));
    // A pair is listed once but holds in both directions.
    EXPECT_FALSE(layers.Collide(9, 8));
    EXPECT_FALSE(layers.Collide(8, 8));
    EXPECT_TRUE(layers.Collide(9, 9));
    EXPECT_TRUE(layers.Collide(0, 8));
    EXPECT_TRUE(layers.Collide(3, 31)); // unnamed layers collide too
    // Layer 32 is outside 0 to 31 and collides with nothing, unlike a layer in range that merely
    // has no name.
    EXPECT_FALSE(layers.Collide(0, 32));
    EXPECT_EQ(PhysicsLayers::Parse("{}", "Layers.json"), PhysicsLayers{});
}

TEST(PhysicsLayersTest, RejectsMalformedTablesNamingFileAndField)
{
    // Each entry pairs a text with a fragment that must appear in the error. The error for the
    // pair "Default" and "Walls" names only "Walls", although that text declares no layers. The
    // last text would be valid JSON, so only its size can get it refused.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"[1, 2", "Layers.json: not valid JSON"},
        {"[]", "Layers.json: expected an object"},
        {R"({"layer": []})", "Layers.json: field 'layer': unknown field"},
        {R"({"layers": {}})", "Layers.json: field 'layers': expected a list"},
        {R"({"layers": [{"index": 32, "name": "X"}]})", "Layers.json: field 'layers[0].index': expected a layer from 0 to 31"},
        {R"({"layers": [{"index": 1.5, "name": "X"}]})", "Layers.json: field 'layers[0].index': expected a layer"},
        {R"({"layers": [{"index": 1, "name": ""}]})", "Layers.json: field 'layers[0].name': expected a name"},
        {R"({"layers": [{"index": 1, "name": "X", "mask": 3}]})", "Layers.json: field 'layers[0]': expected"},
        {R"({"layers": [{"index": 1, "name": "X"}, {"index": 1, "name": "Y"}]})", "field 'layers[1].index': layer 1 is named twice"},
        {R"({"layers": [{"index": 1, "name": "X"}, {"index": 2, "name": "X"}]})", "field 'layers[1].name': the name 'X' is used twice"},
        {R"({"ignoredPairs": [["Default", "Walls"]]})", "field 'ignoredPairs[0]': no layer is named 'Walls'"},
        {R"({"ignoredPairs": [["Default"]]})", "field 'ignoredPairs[0]': expected two layer names"},
        {R"({"ignoredPairs": "Default"})", "field 'ignoredPairs': expected a list"},
        {std::string(70000, ' ') + "{}", "Layers.json: file too large"},
    };
    for (const auto& [text, message] : cases) {
        try {
            PhysicsLayers::Parse(text, "Layers.json");
            // Reached only if Parse did not throw. It records a failure without leaving the loop,
            // so the other texts are still tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsLayersTest, LoadsTheContentFileOrFallsBackToAllCollide)
{
    TempFolder content;
    // The content root is shared by the whole process, so it is kept here and put back at the end.
    // The checks between are non-fatal EXPECTs, so a failed one does not skip the restore.
    std::filesystem::path previous = Resources::GetContentRoot();
    Resources::SetContentRoot(content.Path());
    LogCapture log;
    EXPECT_EQ(PhysicsLayers::Load(), PhysicsLayers{}); // no file: quietly the default
    EXPECT_TRUE(log.Lines().empty());

    std::filesystem::create_directories(content.Path() / "Data");
    // Load reads the file anew on each call, so every write here shows in the next Load.
    std::filesystem::path file = content.Write("Data/PhysicsLayers.json", TABLE);
    EXPECT_FALSE(PhysicsLayers::Load().Collide(8, 9));

    // Unlike Parse, Load does not let the error out: it logs the full path and the consequence,
    // then returns the default table.
    content.Write("Data/PhysicsLayers.json", R"({"layers": 7})");
    EXPECT_EQ(PhysicsLayers::Load(), PhysicsLayers{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() +
                                                  ": field 'layers': expected a list; every layer collides with every other"));
    Resources::SetContentRoot(previous);
}

class LayerFilterTest : public PhysicsFixture {
protected:
    // Runs after the base constructor, which installs the default table, and so replaces it.
    LayerFilterTest() { physics->SetLayers(PhysicsLayers::Parse(TABLE, "Layers.json")); }
};

TEST_F(LayerFilterTest, IgnoredLayersNeverTouchAndAChangedLayerTakesEffect)
{
    GameObject* wall = Box("Wall", {0.0f, 0.0f}, {1.0f, 4.0f});
    wall->layer = 9;
    GameObject* fast = Box("Fast", {-2.0f, 1.0f}, {0.5f, 0.5f});
    // The boxes keep to y = 1 and y = -1, so both meet the four unit high wall but not each other,
    // even once they share layer 0. Forty steps of 0.1 take them from -2 to 2, clear of the wall.
    GameObject* slow = Box("Slow", {-2.0f, -1.0f}, {0.5f, 0.5f});
    fast->layer = slow->layer = 8;
    Body(fast, RigidbodyType2D::Dynamic)->velocity = {5.0f, 0.0f};
    Body(slow, RigidbodyType2D::Kinematic)->velocity = {5.0f, 0.0f};
    ContactJournal* wallJournal = Journal(wall);
    Steps(40);
    EXPECT_TRUE(wallJournal->entries.empty()) << ::testing::PrintToString(wallJournal->entries);
    EXPECT_GT(fast->GetTransform().GetPosition().x, 1.0f); // passed through

    fast->GetComponent<Rigidbody2D>()->velocity = {-5.0f, 0.0f};
    slow->GetComponent<Rigidbody2D>()->velocity = {-5.0f, 0.0f};
    // The layers change while both boxes are beyond the wall, with their colliders already in use.
    // The way back must follow the new layer and give each box one enter.
    fast->layer = slow->layer = 0;
    Steps(40);
    EXPECT_EQ(wallJournal->Count("CollisionEnter:Fast"), 1);
    EXPECT_EQ(wallJournal->Count("CollisionEnter:Slow"), 1);
}

TEST_F(LayerFilterTest, ObjectLayerOutOfRangeIsLoggedAndTreatedAsDefault)
{
    LogCapture log;
    GameObject* o = Box("Odd", {0.0f, 0.0f});
    o->layer = 40;
    Steps(2);
    // Two steps run but the message appears once, so it is not repeated each step.
    EXPECT_EQ(log.Count("BoxCollider2D on 'Odd': layer 40 is not from 0 to 31; layer 0 is used"), 1u);
}

} // namespace
