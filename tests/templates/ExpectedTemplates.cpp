/*
 * Builds the expected paths by joining folder constants, name stems and numbers, and tags each
 * path with a family name. One local list passes by reference through five fill functions, one per
 * area of content, and ends up as the returned vector. The fill functions only append and never
 * read what is already there, so their order decides nothing but the order of the result. No file
 * is looked up here: a wrong stem or count still compiles and simply yields different text.
 */
#include "ExpectedTemplates.h"

#include <string>

namespace {

const std::string LANDSCAPES = "Prefabs/_Scene Elements/_Landscapes/";
const std::string COMMON = "Prefabs/_Scene Elements/_Common/";
const std::string ENEMY = "Prefabs/_Characters/Enemies/";
// Built from COMMON during static initialisation, which runs top to bottom within a source file,
// so this line and EFFECTS must stay below COMMON.
const std::string COLLECTABLES = COMMON + "Collectable Objects/";
const std::string EFFECTS = COMMON + "Effects/";
const char* THEMES[] = {"A", "B", "C", "D", "E"};
const char* COLOURS[] = {"Yellow", "Green", "Red", "Blue"};

// Plain decimal without padding: 1 gives "1" and 10 gives "10", never "01".
std::string N(int n) { return std::to_string(n); }

// Gathers path and family pairs in the order they are added; duplicates are not filtered out.
class List {
public:
    void Add(std::string path, const char* family) { _all.push_back({std::move(path), family}); }
    template <class F>
    void Range(int from, int to, const char* family, F path)
    {
        // Both ends are included, so 1 to 5 adds five paths, and a start above the end adds none.
        // The path callback is called at once and not kept, which is why callers may capture their
        // loop variables by reference.
        for (int r = from; r <= to; ++r) Add(path(r), family);
    }
    // Moves the entries out rather than copying them, so it belongs after the last Add.
    std::vector<ExpectedTemplate> Take() { return std::move(_all); }

private:
    std::vector<ExpectedTemplate> _all;
};

void Landscapes(List& l)
{
    // Each theme letter yields 19 paths: background, wall, 5 rocks, 3 forests, 3 trees and 6
    // bushes, hence 95 for the five letters.
    for (std::string t : THEMES) {
        std::string folder = LANDSCAPES + t + "/";
        l.Add(folder + t + " Background", "background");
        l.Add(folder + "Walls Set/Wall Set", "wall");
        l.Range(1, 5, "rocks", [&](int r) { return folder + "Rocks Set/Rocks Set " + N(r); });
        l.Range(1, 3, "forest", [&](int r) { return folder + "Flora/Forest/Forest Set " + N(r) + " Variant"; });
        l.Range(1, 3, "tree", [&](int r) { return folder + "Flora/Tree/Tree Set " + N(r) + " Variant"; });
        l.Range(1, 6, "bush", [&](int r) { return folder + "Flora/Bush/Bush Set " + N(r) + " Variant"; });
    }
    l.Range(1, 5, "mud", [](int r) { return LANDSCAPES + "A/Mud Set/A Mud Set " + N(r); });
    // Only these two themes get water, a bridge and shore bends, six paths each. The bridge's file
    // name has no theme letter, so the folder alone tells the two apart.
    for (std::string w : {"A", "D"}) {
        l.Add(LANDSCAPES + w + "/Water Set/" + w + " Water Set", "water");
        l.Add(LANDSCAPES + w + "/Bridge Set/Bridge Variant", "bridge");
        l.Range(1, 4, "shore bend", [&](int k) { return LANDSCAPES + w + "/Shore Set/Shore Bend " + w + " " + N(k); });
    }
    // Rows of the colour table that are copies of their own template.
    l.Add(COMMON + "Limit Wall/Limit Wall", "limit wall");
    l.Add(COMMON + "Wall Tunnel/Wall Tunnel", "wall tunnel");
}

void Buildings(List& l)
{
    // The suffix carries its own leading space, and the whole set is listed once per suffix: 18
    // paths, twice.
    for (const char* snow : {" Variant", " Variant Snow"}) {
        l.Range(1, 10, "house", [&](int r) { return COMMON + "Buildings/House Mini " + N(r) + snow; });
        l.Range(1, 4, "district", [&](int r) { return COMMON + "Buildings/Town District " + N(r) + snow; });
        l.Range(1, 4, "district", [&](int r) { return COMMON + "Buildings/Willage District " + N(r) + snow; });
    }
    l.Range(1, 12, "building remains",
            [](int r) { return COMMON + "Building Remains/Building Remains Set " + N(r) + " Variant"; });
    // The folder and the file stem are separate fields because they differ in every row but the
    // first: "Base Small" holds "Base Small Set 3 Variant", while "Base Mini" holds "Base Mini 3
    // Variant".
    struct Base {
        const char* type;
        const char* kind;
        int variants;
        const char* family;
    };
    for (const Base& b : {Base{"Base Mini", "Base Mini", 10, "base"}, Base{"Base Small", "Base Small Set", 8, "base"},
                          Base{"Base Big", "Base Big Set", 8, "base"}, Base{"Base Airport", "Base Airport Set", 4, "base"},
                          Base{"Base Harbour", "Base Harbour Set", 4, "base harbour"}})
        l.Range(1, b.variants, b.family, [&](int r) {
            return COMMON + "Base/" + b.type + "/" + b.kind + " " + N(r) + " Variant";
        });
    // Here the number follows "Variant" instead of preceding it.
    l.Range(1, 20, "enemy object set",
            [](int r) { return COMMON + "Enemies Objects/Sets/EnemyObjectSet Variant " + N(r); });
}

void Collectables(List& l)
{
    struct Set {
        const char* name;
        int variants;
        const char* family;
    };
    // The name serves as both folder and file stem, as in "Energy Set Rewarded/Energy Set Rewarded
    // 3".
    for (const Set& s : {Set{"Energy Set", 5, "energy"}, Set{"Energy Set Rewarded", 3, "energy"},
                         Set{"Weapon Set", 6, "weapon"}, Set{"Weapon Set Rewarded", 8, "weapon"},
                         Set{"Health Set", 5, "health"}, Set{"Health Set Rewarded", 3, "health"}})
        l.Range(1, s.variants, s.family, [&](int r) {
            return COLLECTABLES + s.name + "/" + s.name + " " + N(r);
        });
    l.Add(COLLECTABLES + "Award/Award", "award");
    l.Add("Prefabs/_Mandatory Elements/_Finish Position/Finish Position", "finish position");
}

void Enemies(List& l)
{
    for (std::string t : THEMES) {
        // Letter and number are joined without a space: theme A with 7 ends in "MA7", and in
        // "UA7"-style names for the unmovable ones, which stop at 6.
        l.Range(1, 20, "enemy", [&](int p) { return ENEMY + t + "/Movable/Enemy Container M" + t + N(p); });
        l.Range(1, 6, "enemy", [&](int p) { return ENEMY + t + "/Unmovable/Enemy Container U" + t + N(p); });
        for (std::string c : {"SingleCannon", "DoubleCannon"})
            l.Range(1, 4, "enemy", [&](int p) {
                // Theme B, number 2 and SingleCannon give "_Enemy Boss/B/SingleCannon/Enemy
                // Container Boss B2 SingleCannon Variant" below the enemy folder.
                return ENEMY + "_Enemy Boss/" + t + "/" + c + "/Enemy Container Boss " + t + N(p) + " " + c + " Variant";
            });
    }
    l.Add(ENEMY + "_Enemy Tower/Enemy Tower", "enemy");
    l.Add(ENEMY + "_Enemy Tower/Enemy Tower Boss 1 Set", "enemy tower boss");
    l.Add(ENEMY + "_Enemy Tower/Enemy Tower Boss 2 Set", "enemy tower boss");
}

// The named spawning's table.
void Spawned(List& l)
{
    for (const char* w : {"Player A", "Player B", "Player C", "Player D", "Enemy A"})
        l.Add(COMMON + "Explosion/Bullet/Explosion Bullet " + w, "explosion");
    for (const char* w : {"Energy", "Player", "Enemy"}) l.Add(COMMON + "Explosion/Object/Explosion Object " + w, "explosion");
    for (const char* e : {"Explosion Effect 1", "Explosion Effect 2", "Explosion Effect 3", "Multi Explossion Effect 1"})
        l.Add(EFFECTS + e, "effect");
    // Only number 4 of these two effects comes in colours; the numbers 1 to 3 are listed without
    // one.
    for (const char* c : COLOURS) {
        l.Add(EFFECTS + "Explosion Effect 4 " + c, "effect");
        l.Add(EFFECTS + "Smoke Effect 4 " + c, "smoke");
    }
    l.Range(1, 2, "effect", [](int r) { return EFFECTS + "Collected Effect " + N(r); });
    l.Range(1, 3, "smoke", [](int r) { return EFFECTS + "Smoke Effect " + N(r); });
    for (std::string t : THEMES)
        l.Range(1, 3, "remains", [&](int r) { return ENEMY + t + "/Remains/Enemy Remains " + t + N(r); });
    l.Range(1, 3, "remains", [](int r) { return ENEMY + "_Enemy Tower/Enemy Tower Remains " + N(r); });
    l.Range(1, 3, "remains", [](int r) { return ENEMY + "_Common/Enemy Remains Platform " + N(r); });
    l.Range(1, 3, "remains", [](int r) { return COMMON + "Explosion/ExplosionRemains/Exp Remains " + N(r); });
    l.Range(1, 3, "remains", [](int r) { return COMMON + "Stones/Ruins Landscape/Ruins Landscape " + N(r); });
    l.Range(1, 6, "remains", [](int r) { return COMMON + "Base/Ruins Base/Ruins Base " + N(r); });
    // Two destroyed forms for each of four letters, eight paths, from "EnemyObject A Destroyed 1"
    // to "EnemyObject D Destroyed 2".
    for (const char* letter : {"A", "B", "C", "D"})
        l.Range(1, 2, "remains", [&](int r) {
            return COMMON + "Enemies Objects/EnemyObject " + letter + " Destroyed " + N(r);
        });
}

} // namespace

std::vector<ExpectedTemplate> ExpectedTemplates()
{
    List l;
    Landscapes(l);
    Buildings(l);
    Collectables(l);
    Enemies(l);
    Spawned(l);
    return l.Take();
}
