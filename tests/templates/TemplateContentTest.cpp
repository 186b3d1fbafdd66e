/*
 * Loads each template the tests expect from the content directory and checks that its object tree
 * has the parts, tags, colliders, animations and drawing orders that gameplay code relies on.
 * ExpectedTemplates supplies pairs of path and family; the family picks a function from the table
 * in Checks, which walks the loaded tree with the tree helpers and the small Expect functions
 * below. Two further tests compare the expected paths with the shipped index and with the level
 * generator's own catalogue, in both directions. The last test compares sorting orders between
 * neighbouring layers of the world. Each test needs the content root that the fixture's
 * constructor sets, because every load resolves against it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "ExpectedTemplates.h"
#include "TemplateTree.h"
#include "level/ColorTableFile.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelTemplateCatalogue.h"
#include "platform/anim/AnimationControllerLoader.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;
using tree::Contains;

namespace {

// Throws where the checks would assert, because a function that returns a reference has nothing to
// return after a failure; GoogleTest reports the exception as a failure of the running test.
const engine::GameObject& Load(const std::string& path)
{
    const GameObject* t = engine::Resources::LoadTemplate(path);
    if (!t) throw std::runtime_error("no template at " + path);
    return *t;
}

// Gathers every collider component and not just one per object, so an object with two colliders
// appears twice. The pointers are borrowed from the template and are valid only while it stays
// loaded.
std::vector<const engine::Collider2D*> Colliders(const GameObject& o)
{
    std::vector<const engine::Collider2D*> out;
    for (const GameObject* g : tree::All(o))
        for (auto* c : g->GetComponents<engine::Collider2D>()) out.push_back(c);
    return out;
}

// Takes a pointer so that the result of a tree lookup can be passed in directly: a missing object
// fails the first assertion instead of being dereferenced. The assertions leave only this
// function, so a caller that goes on to use the object has to check it itself. Passing null as the
// tag skips the tag check and keeps the rest.
void ExpectSolid(const GameObject* o, const char* tag = "StillWall")
{
    ASSERT_NE(o, nullptr);
    const auto* c = o->GetComponent<engine::Collider2D>();
    ASSERT_NE(c, nullptr) << o->name << " has no collider";
    EXPECT_FALSE(c->isTrigger) << o->name;
    if (tag) {
        EXPECT_EQ(o->tag, tag) << o->name;
    }
}

// Every collider of the tree sits on an object whose name carries the word that bullets
// and sensors test.
void ExpectCollidersNamed(const GameObject& root, std::string_view word)
{
    auto colliders = Colliders(root);
    // Without this a template that had lost all its colliders would pass, since the loop below
    // would have nothing to test.
    EXPECT_FALSE(colliders.empty());
    for (auto* c : colliders) {
        EXPECT_TRUE(Contains(c->GetGameObject().name, word)) << c->GetGameObject().name << " lacks '" << word << "'";
        EXPECT_EQ(c->GetGameObject().tag, "StillWall") << c->GetGameObject().name;
    }
}

// Gives null both when the object has no animator and when its animator holds no controller, so
// one comparison with null covers both cases. The result is a bare pointer and does not keep the
// controller alive.
const engine::AnimationController* Controller(const GameObject& o)
{
    const auto* a = o.GetComponent<engine::Animator>();
    if (!a) return nullptr;
    return a->controller.Get().get();
}

// Looks one level down only; deeper objects may go without a renderer, and an object without
// children passes. Code that fades a pickup writes a colour through the renderer of each direct
// child, as AwardComesBackForItsEnd does, and a child without one would give it a null pointer.
void ExpectDirectChildrenDraw(const GameObject& o)
{
    for (auto& c : o.GetChildren()) EXPECT_NE(c->GetComponent<engine::SpriteRenderer>(), nullptr) << c->name;
}

// A pickup: the object the collectable lives on, named by its kind.
void ExpectPickup(const GameObject& p, bool canBeRuined)
{
    // Adds the pickup's name to every failure reported until the function returns, including those
    // from the helpers it calls, which know nothing of the pickup.
    SCOPED_TRACE(p.name);
    const auto* polygon = p.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_FALSE(polygon->isTrigger);
    EXPECT_EQ(p.tag, "Collectable");
    ExpectDirectChildrenDraw(p);
    // The count is exact: a pickup that can be ruined has one damaged picture and the others have
    // none. The picture has to start switched off, or an intact pickup would already look ruined.
    auto damaged = tree::Where(p, [](const GameObject& o) { return Contains(o.name, "Damaged Sprite"); });
    EXPECT_EQ(damaged.size(), canBeRuined ? 1u : 0u);
    for (auto* d : damaged) EXPECT_FALSE(d->GetActiveSelf());
}

void CheckCollectableSet(const GameObject& root, const std::string& path)
{
    ASSERT_FALSE(root.GetChildren().empty());
    // The kind comes from the path, so ".../Energy Set/Energy Set 1" gives "Energy". Whatever
    // names neither energy nor health counts as a weapon, which holds because only the energy,
    // weapon and health families use this check.
    std::string kind = Contains(path, "Energy") ? "Energy" : Contains(path, "Health") ? "Health" : "Weapon";
    for (auto& item : root.GetChildren()) {
        EXPECT_TRUE(Contains(item->name, kind)) << item->name;
        if (kind == "Weapon") {
            // The ammunition is chosen by the weapon letter in the pickup's name.
            std::regex letter("Weapon [ABCD]( |$)");
            // The letter must be followed by a space or the end of the name: "Weapon A" and
            // "Weapon A (1)" pass, while "Weapon AB" and "Weapon E" fail.
            EXPECT_TRUE(std::regex_search(item->name, letter)) << item->name;
        }
        ExpectPickup(*item, kind != "Health");
    }
}

// The path is not needed here; the unnamed parameter is there so that the function fits the
// signature stored in the Checks table.
void CheckBase(const GameObject& root, const std::string&)
{
    const GameObject* elements = tree::Child(root, "Base Elements");
    ASSERT_NE(elements, nullptr);
    ASSERT_FALSE(elements->GetChildren().empty());
    // Matches the numbered suffix of a repeated object together with the space before it, so "Gate
    // (2)" becomes "Gate" and is then looked up as "Gate V1", "Gate V2" and "Gate V3". With the
    // suffix left in, every duplicate would ask for sprites of its own.
    static const std::regex duplicate("\\s+\\(\\d+\\)");
    for (auto& e : elements->GetChildren()) {
        ASSERT_NE(e->GetComponent<engine::SpriteRenderer>(), nullptr) << e->name;
        // The generator gives each element the sprite named after it in one of three versions.
        std::string clean = std::regex_replace(e->name, duplicate, "");
        for (int k = 1; k <= 3; ++k)
            EXPECT_TRUE(engine::Resources::AssetExists("sprite", "Art/_Scene Elements/_Common/Base/" + clean + " V" +
                                                                     std::to_string(k)))
                << e->name;
        ExpectSolid(e.get());
    }
    // Objects named like the platform but without a collider are passed over, so purely visual
    // pieces are allowed. At least one piece has to remain, and each that does must be a solid
    // wall.
    auto rim = tree::Where(root, [](const GameObject& o) {
        return Contains(o.name, "Platform Base") && o.GetComponent<engine::Collider2D>();
    });
    EXPECT_FALSE(rim.empty());
    for (auto* r : rim) ExpectSolid(r);
}

void CheckTree(const GameObject& root, const std::string&)
{
    ExpectSolid(&root);
    // The crown and its shadow are animated by separate controllers, so each is checked for its
    // own. That they show the same frame at the same time is tested in
    // TreeCrownAndShadowSwayInStep.
    for (const char* part : {"Tree Main", "Tree Shadow"}) {
        const GameObject* p = tree::Child(root, part);
        ASSERT_NE(p, nullptr) << part;
        ASSERT_NE(Controller(*p), nullptr) << part;
        bool turns = false;
        // One direct child with "Core" in its name is enough, such as "Tree Core" under the crown
        // or "Tree Shadow Core" under the shadow.
        for (auto& c : p->GetChildren()) turns |= Contains(c->name, "Core");
        EXPECT_TRUE(turns) << part;
    }
    EXPECT_NE(tree::Find(root, "Tree Bottom Sprite"), nullptr);
}

void CheckBush(const GameObject& root, const std::string&)
{
    ExpectSolid(&root);
    EXPECT_NE(Controller(root), nullptr);
    EXPECT_NE(tree::Child(root, "Bush Main"), nullptr);
    EXPECT_NE(tree::Child(root, "Bush Background"), nullptr);
}

void CheckExplosion(const GameObject& root, const std::string& path)
{
    ASSERT_NE(Controller(root), nullptr);
    // The child's name is built from the root's: "Explosion Object Energy" must hold "Explosion
    // Object Energy Blast". Renaming an explosion therefore means renaming its blast as well.
    const GameObject* blast = tree::Child(root, root.name + " Blast");
    ASSERT_NE(blast, nullptr);
    // Collectables and enemies react to the collision of a physical explosion.
    const auto* circle = blast->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->isTrigger);
    const auto* body = blast->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic);
    // Weapon supplies survive blasts of 0.8 and more: bullet hits ruin them, object blasts do not.
    if (Contains(path, "/Bullet/")) {
        // The limit itself belongs to the object blasts: a bullet's radius of 0.79 passes and 0.8
        // fails, while for the other explosions 0.8 is the smallest radius that passes.
        EXPECT_LT(circle->radius, 0.8f);
    } else {
        EXPECT_GE(circle->radius, 0.8f);
    }
}

// Runs on a whole enemy template or, from CheckTowerBoss, on the tower inside one. In the second
// case the root is the tower but the path is still that of the enclosing template.
void CheckEnemyTree(const GameObject& root, const std::string& path)
{
    SCOPED_TRACE(root.name);
    // The first match wins, so a path through "/Movable/" expects a name with "Enemy Container M",
    // as in "Enemy Container MA1". A path that matches none of the three expects "Enemy Tower",
    // which "Enemy Tower Boss 1" also contains.
    const char* kind = Contains(path, "/Movable/")     ? "Enemy Container M"
                       : Contains(path, "/Unmovable/") ? "Enemy Container U"
                       : Contains(path, "_Enemy Boss") ? "Enemy Container Boss"
                                                        : "Enemy Tower";
    EXPECT_TRUE(Contains(root.name, kind));
    const GameObject* body = tree::Child(root, "Enemy Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->tag, "Enemy");
    ASSERT_NE(body->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_NE(body->GetComponent<engine::SpriteRenderer>(), nullptr);
    ExpectSolid(body, "Enemy");
    // What the enemy's behaviour plays on the body's own animator.
    const engine::AnimationController* animations = Controller(*body);
    ASSERT_NE(animations, nullptr);
    // These strings are the names the states are looked up by, so their spelling here has to agree
    // with the controller data; changing one means changing the other.
    for (const char* state : {"No_Animation", "Idle_Animation", "Hunt_Animatinon", "Patrol_Animation", "Shoot_Animation",
                              "ShootUnmovable_Animation", "ShootAmbush_Animation"})
        EXPECT_NE(animations->FindState(state), nullptr) << state;
    EXPECT_TRUE(animations->HasParameter("attackMethod"));
    for (const char* part : {"Enemy Sprites", "Enemy Top", "Enemy Bottom", "Enemy Top Shadow", "Enemy Bottom Shadow",
                             "Enemy Top Damage Sprite", "Enemy Bottom Damage Sprite", "Smoke Effect On Enemy",
                             "Enemy Indicators", "Enemy Hit Indicator", "Cannon A", "Eyes Spawn Place",
                             "Enemy Left Side", "Enemy Right Side", "Reward Spawn Position"})
        EXPECT_NE(tree::Find(*body, part), nullptr) << part;
    const GameObject* indicators = tree::Find(*body, "Enemy Indicators");
    int bars = 0;
    // A match converts to 1 and anything else to 0, so this counts the direct children that are
    // health bars. The count must be exactly four, and a surplus bar fails like a missing one.
    for (auto& c : indicators->GetChildren()) bars += Contains(c->name, "Health Bar");
    EXPECT_EQ(bars, 4);
    bool doubled = tree::Find(*body, "Cannon B") != nullptr;
    // One turret picture carries both barrels; each cannon flashes when it fires.
    for (const char* cannon : {"Cannon A", "Cannon B"})
        if (const GameObject* c = tree::Find(*body, cannon)) EXPECT_NE(tree::Find(*c, "Muzzle Flash"), nullptr) << cannon;
    // A folder ending in "DoubleCannon" also ends in "Cannon", so both sorts of turret come in
    // here. The comparison works both ways: a double turret without "Cannon B" fails, and so does
    // a single one that has it.
    if (Contains(path, "Cannon/")) {
        EXPECT_EQ(doubled, Contains(path, "DoubleCannon"));
    }
    // Sensors report to themselves only: each is a trigger on its own body.
    std::vector<std::string> sensors = {"Enemy Sound Indicator", "Enemy Sight Range", "Enemy Center", "Enemy Front Part"};
    // Adds five names, from "Walk Detector Left" to "Walk Detector Right", to the four above, so
    // nine sensors go through the same checks.
    for (const char* side : {"Left", "Front-Left", "Front", "Front-Right", "Right"})
        sensors.push_back(std::string("Walk Detector ") + side);
    for (const std::string& s : sensors) {
        const GameObject* o = tree::Find(*body, s);
        ASSERT_NE(o, nullptr) << s;
        ASSERT_NE(o->GetComponent<engine::Collider2D>(), nullptr) << s;
        EXPECT_TRUE(o->GetComponent<engine::Collider2D>()->isTrigger) << s;
        EXPECT_NE(o->GetComponent<engine::Rigidbody2D>(), nullptr) << s;
    }
    // The indicator has to exist and yet start switched off, so the lookup must return inactive
    // objects too.
    EXPECT_FALSE(tree::Find(*body, "Enemy Sound Indicator")->GetActiveSelf());
    // Markers and rays move in world space, so they hang off the container, not the body.
    for (const char* m : {"Patrol Destination", "Return Patrol Destination", "Return Patrol Half Destination",
                          "Hunt Destination", "Focus Destination", "Enemy Rays"})
        EXPECT_NE(tree::Child(root, m), nullptr) << m;
    EXPECT_FALSE(tree::Child(root, "Enemy Rays")->GetChildren().empty());
}

void CheckTowerBoss(const GameObject& root, const std::string& path)
{
    // The number taken from the path picks both the tower and its remains, so a path with "Boss 1"
    // needs "Enemy Tower Boss 1" and "Enemy Boss Tower Remains 1". Every other path is taken as
    // number 2.
    std::string n = Contains(path, "Boss 1") ? "1" : "2";
    const GameObject* tower = tree::Child(root, "Enemy Tower Boss " + n);
    ASSERT_NE(tower, nullptr);
    CheckEnemyTree(*tower, path);
    // Shown by the tower's death among the children of the tower's parent.
    const GameObject* remains = tree::Child(root, "Enemy Boss Tower Remains " + n);
    ASSERT_NE(remains, nullptr);
    EXPECT_FALSE(remains->GetActiveSelf());
    EXPECT_NE(remains->GetComponent<engine::SpriteRenderer>(), nullptr);
}

void NoColliders(const GameObject& root) { EXPECT_TRUE(Colliders(root).empty()); }

using Check = std::function<void(const GameObject&, const std::string&)>;

// Maps a template's family to its check. The keys have to equal the family strings in
// ExpectedTemplates, as a family without an entry fails the loading test. The map is built on the
// first call and returned by reference, so iterators from separate calls belong to the same map
// and can be compared.
const std::map<std::string, Check>& Checks()
{
    static const std::map<std::string, Check> checks = {
        {"background", [](const GameObject& r, auto&) { EXPECT_NE(r.GetComponent<engine::SpriteRenderer>(), nullptr); }},
        {"wall", [](const GameObject& r, auto&) { ExpectSolid(tree::Child(r, "Container Wall")); }},
        {"rocks", [](const GameObject& r, auto&) { ExpectSolid(tree::Child(r, "Container Rock")); }},
        {"limit wall", [](const GameObject& r, auto&) { ExpectSolid(&r); }},
        {"wall tunnel",
         [](const GameObject& r, auto&) {
             ASSERT_NE(r.GetComponent<engine::Collider2D>(), nullptr);
             // A trigger reports an overlap without pushing back, so unlike the solid walls above
             // a tunnel does not stop what enters it.
             EXPECT_TRUE(r.GetComponent<engine::Collider2D>()->isTrigger);
         }},
        {"mud",
         [](const GameObject& r, auto&) {
             EXPECT_TRUE(Contains(r.name, "Mud"));
             ASSERT_NE(r.GetComponent<engine::Collider2D>(), nullptr);
             EXPECT_TRUE(r.GetComponent<engine::Collider2D>()->isTrigger);
             // Rims under every patch: a field's patches merge and only its outline shows.
             const auto rims = tree::Where(r, [](const GameObject& o) { return o.name == "Mud Rim"; });
             const auto patches = tree::Where(r, [](const GameObject& o) { return o.name == "Mud Sprite"; });
             ASSERT_FALSE(rims.empty());
             ASSERT_FALSE(patches.empty());
             // Comparing every pair means the highest rim must lie below the lowest patch. Rims at
             // 1 and 2 under patches at 3 and 5 pass; a rim at 4 fails against the patch at 3,
             // although it lies below the other.
             for (const GameObject* rim : rims)
                 for (const GameObject* patch : patches)
                     EXPECT_LT(rim->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                               patch->GetComponent<engine::SpriteRenderer>()->sortingOrder);
         }},
        {"water", [](const GameObject& r, auto&) { ExpectSolid(&r); }},
        {"bridge", [](const GameObject& r, auto&) { EXPECT_NE(tree::Child(r, "Bridge Deck"), nullptr); }},
        {"forest",
         [](const GameObject& r, auto&) {
             NoColliders(r);
             // Several crowns at their own places, so that a wood does not line up in rows.
             std::set<std::pair<float, float>> at;
             // The set keeps one entry for each distinct pair of coordinates, so two crowns on the
             // same spot count once and would not satisfy the minimum of two.
             for (const GameObject* c : tree::Where(r, [](const GameObject& o) { return o.name == "Forest Canopy"; }))
                 at.insert({c->GetTransform().GetLocalPosition().x, c->GetTransform().GetLocalPosition().y});
             EXPECT_GE(at.size(), 2u);
         }},
        // The pixel stays land the vehicle drives on; only the picture turns the corner.
        {"shore bend", [](const GameObject& r, auto&) { NoColliders(r); }},
        {"tree", CheckTree},
        {"bush", CheckBush},
        {"house", [](const GameObject& r, auto&) { ExpectCollidersNamed(r, "House"); }},
        {"district", [](const GameObject& r, auto&) { ExpectCollidersNamed(r, "House"); }},
        {"building remains", [](const GameObject& r, auto&) { ExpectCollidersNamed(r, "Building Remains"); }},
        {"base", CheckBase},
        {"base harbour", CheckBase},
        {"enemy object set",
         [](const GameObject& r, auto&) {
             // Allows an optional copy number at the end: "EnemyObject A Blue" and "EnemyObject A
             // Blue (2)" pass, while "EnemyObject E Blue" or any other trailing text fails.
             static const std::regex name("^EnemyObject [ABCD] (Blue|Green|Red|Yellow)( \\(\\d+\\))?$");
             ASSERT_FALSE(r.GetChildren().empty());
             for (auto& o : r.GetChildren()) {
                 EXPECT_TRUE(std::regex_match(o->name, name)) << o->name;
                 ExpectSolid(o.get());
                 EXPECT_NE(tree::Child(*o, "Reward Spawn Position"), nullptr);
             }
         }},
        {"energy", CheckCollectableSet},
        {"weapon", CheckCollectableSet},
        {"health", CheckCollectableSet},
        {"award",
         [](const GameObject& r, auto&) {
             EXPECT_EQ(r.tag, "Cheese");
             ASSERT_NE(r.GetComponent<engine::PolygonCollider2D>(), nullptr);
             EXPECT_FALSE(r.GetComponent<engine::PolygonCollider2D>()->isTrigger);
             ASSERT_NE(Controller(r), nullptr);
             // The end of an award is started by playing this state by name, as
             // AwardComesBackForItsEnd does, so the controller must know it.
             EXPECT_NE(Controller(r)->FindState("Award_End_Animation"), nullptr);
             ExpectDirectChildrenDraw(r);
         }},
        {"finish position",
         [](const GameObject& r, auto&) {
             EXPECT_EQ(r.tag, "Finish");
             ASSERT_NE(tree::Child(r, "Main Sprite"), nullptr);
             EXPECT_NE(tree::Child(r, "Main Sprite")->GetComponent<engine::SpriteRenderer>(), nullptr);
             ASSERT_NE(r.GetComponent<engine::PolygonCollider2D>(), nullptr);
             EXPECT_FALSE(r.GetComponent<engine::PolygonCollider2D>()->isTrigger);
             ExpectDirectChildrenDraw(r);
         }},
        {"explosion", CheckExplosion},
        {"effect",
         [](const GameObject& r, auto&) {
             EXPECT_NE(Controller(r), nullptr);
             NoColliders(r);
         }},
        {"smoke",
         [](const GameObject& r, auto&) {
             // An effect group: every puff plays its clip once, then hides itself.
             ASSERT_FALSE(r.GetChildren().empty());
             for (auto& puff : r.GetChildren()) {
                 ASSERT_NE(Controller(*puff), nullptr) << puff->name;
                 // Only the first state of the controller is examined; a puff's clip has to be
                 // that one for the check to mean anything.
                 EXPECT_FALSE(Controller(*puff)->states.front().loop) << puff->name;
             }
         }},
        {"remains",
         [](const GameObject& r, auto&) {
             // Callers set the drawing order of the copy's own sprite.
             EXPECT_NE(r.GetComponent<engine::SpriteRenderer>(), nullptr);
             NoColliders(r);
         }},
        {"enemy", CheckEnemyTree},
        {"enemy tower boss", CheckTowerBoss},
    };
    return checks;
}

class TemplateContentTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture afresh for each test, so the root is in place before any
    // test body loads a template.
    TemplateContentTest() { engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR); }
};

TEST_F(TemplateContentTest, IndexListsExactlyThePathsTheGameAsksFor)
{
    std::ifstream in(std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data/TemplateIndex.json");
    ASSERT_TRUE(in);
    nlohmann::json index = nlohmann::json::parse(in);
    std::set<std::string> listed, expected;
    for (auto& e : index.at("templates")) listed.insert(e.at("path").get<std::string>());
    // The second member of the insert result is false when the path was already there, which
    // exposes a path entered twice in the expected list.
    for (auto& e : ExpectedTemplates()) EXPECT_TRUE(expected.insert(e.path).second) << "listed twice: " << e.path;
    // Two one-way passes are used instead of one comparison of the sets, so that each failure
    // names the path and says which side lacks it.
    for (auto& p : expected) EXPECT_TRUE(listed.count(p)) << "not in the index: " << p;
    for (auto& p : listed) EXPECT_TRUE(expected.count(p)) << "nobody asks for: " << p;
}

// The generator's own list, from the shipped colour table, asks for nothing else.
TEST_F(TemplateContentTest, ExpectationsMatchTheGeneratorsCatalogue)
{
    auto table = ColorTableFile::Read(std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data/ColorTable.json");
    // The theme list comes from a default-constructed generator, so it is the one built into the
    // class. That temporary object lives until the end of this statement, long enough for the call
    // that reads its member.
    std::set<std::string> catalogued = LevelTemplateCatalogue::Paths(LevelGeneratorScript().themeArrayX, table);
    std::set<std::string> expected;
    for (auto& e : ExpectedTemplates()) expected.insert(e.path);
    for (auto& p : catalogued) EXPECT_TRUE(expected.count(p)) << "the generator asks for " << p;
    for (auto& p : expected) EXPECT_TRUE(catalogued.count(p)) << "the generator never asks for " << p;
}

// Strict loading (unknown fields, types and sprites fail), the root named after the file so
// that its copy is "<name>(Clone)", animations that load, and the family's tree.
TEST_F(TemplateContentTest, EveryTemplateLoadsWithTheTreeItsUsersExpect)
{
    for (const ExpectedTemplate& e : ExpectedTemplates()) {
        SCOPED_TRACE(e.path);
        // Created before the load so that errors logged while reading the template are caught, and
        // created anew for each template so that they are reported under the right path.
        engine::LogCapture log;
        const GameObject* t = engine::Resources::LoadTemplate(e.path);
        ASSERT_NE(t, nullptr);
        // Keeps what follows the last slash: a path ending in "/Energy Set 1" needs a root named
        // "Energy Set 1".
        EXPECT_EQ(t->name, e.path.substr(e.path.rfind('/') + 1));
        for (const GameObject* o : tree::With<engine::Animator>(*t)) EXPECT_NE(Controller(*o), nullptr) << o->name;
        for (const GameObject* m : tree::Where(*t, [](const GameObject& o) { return o.name == "Markers"; }))
            for (auto& marker : m->GetChildren())
                EXPECT_TRUE(Contains(marker->name, "enemyMarker") || Contains(marker->name, "treeMarker") ||
                            Contains(marker->name, "energyMarker") || Contains(marker->name, "healthMarker"))
                    << marker->name;
        auto check = Checks().find(e.family);
        ASSERT_NE(check, Checks().end()) << e.family;
        // A fatal assertion inside the check ends only the check, so the captured log is still
        // examined afterwards.
        check->second(*t, e.path);
        for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// The order of the named part, or the highest visible order of the whole template.
int Order(const std::string& path, const std::string& part)
{
    const GameObject& t = Load(path);
    if (!part.empty()) {
        const engine::Transform* p = t.GetTransform().Find(part);
        // A missing part gets an order far below the rest. Every named entry in the list below
        // stands once as the upper of a pair, and there -1000 cannot be greater than its
        // neighbour's order, so the absence shows as a failure.
        return p ? p->GetGameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder : -1000;
    }
    int order = -1000;
    // Fully transparent sprites are left out, since they would raise the result without anything
    // being seen at that order.
    for (const GameObject* o : tree::With<engine::SpriteRenderer>(t))
        if (o->GetComponent<engine::SpriteRenderer>()->color.a > 0)
            order = std::max(order, o->GetComponent<engine::SpriteRenderer>()->sortingOrder);
    return order;
}

// Ground < shore < water < mud < base floors < bridges < remains < walls < buildings < vehicles
// < canopy < effects.
TEST_F(TemplateContentTest, WorldDrawsInLayers)
{
    const std::vector<std::pair<std::string, std::string>> bottomToTop = {
        {"Prefabs/_Scene Elements/_Landscapes/A/A Background", ""},
        {"Prefabs/_Scene Elements/_Landscapes/A/Water Set/A Water Set", "Water Bank"},
        {"Prefabs/_Scene Elements/_Landscapes/A/Water Set/A Water Set", "Water"},
        {"Prefabs/_Scene Elements/_Landscapes/A/Mud Set/A Mud Set 1", ""},
        {"Prefabs/_Scene Elements/_Common/Base/Base Small/Base Small Set 1 Variant", "Platform Base"},
        {"Prefabs/_Scene Elements/_Landscapes/D/Bridge Set/Bridge Variant", ""},
        {"Prefabs/_Scene Elements/_Common/Explosion/ExplosionRemains/Exp Remains 1", ""},
        {"Prefabs/_Scene Elements/_Landscapes/C/Walls Set/Wall Set", ""},
        {"Prefabs/_Scene Elements/_Common/Buildings/House Mini 4 Variant", ""},
        {"Prefabs/_Characters/Enemies/B/Movable/Enemy Container MB3", "Enemy Body/Enemy Sprites/Enemy Top/Enemy Top Sprite"},
        {"Prefabs/_Scene Elements/_Landscapes/E/Flora/Tree/Tree Set 2 Variant", ""},
        {"Prefabs/_Scene Elements/_Common/Effects/Explosion Effect 3", ""},
    };
    // Comparing neighbours is enough, because "less than" carries along the chain: the twelve
    // entries give eleven comparisons. Equal orders fail too. Where no part is named, the topmost
    // visible sprites are compared, so a lower piece of the upper template, such as a shadow, may
    // still lie beneath the layer before it.
    for (size_t i = 1; i < bottomToTop.size(); ++i)
        EXPECT_LT(Order(bottomToTop[i - 1].first, bottomToTop[i - 1].second),
                  Order(bottomToTop[i].first, bottomToTop[i].second))
            << bottomToTop[i - 1].first << " should draw below " << bottomToTop[i].first;
}

} // namespace
