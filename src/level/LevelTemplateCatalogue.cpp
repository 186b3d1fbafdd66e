/*
 * Lists template paths by running through the choices a level build can make and collecting each
 * possible outcome in a set. LevelPaths covers the background, the given colour rows and the
 * markers of one level; PlayPaths covers what is copied during play. Paths joins both over the
 * whole theme table, while PathsOfLevel stops at LevelPaths for a single level. The path strings
 * come from LevelTemplatePaths and NamedObjectTable, and Collector decides which of them apply.
 */
#include "level/LevelTemplateCatalogue.h"

#include "level/NamedObjectTable.h"
#include "level/LevelTemplatePaths.h"
#include "level/levelKindEnum.h"

namespace {

using P = LevelTemplatePaths;

// Writes into a set owned by the caller, which must outlive the collector. Several rows or levels
// may lead to the same path; the set keeps it once.
class Collector {
public:
    explicit Collector(std::set<std::string>& out) : _out(out) {}

    template <class F>
    void Variants(int count, F&& path)
    {
        // Variant numbers start at 1 and include count, so a count of 3 asks path for 1, 2 and 3;
        // a count of 0 adds nothing.
        for (int r = 1; r <= count; ++r) _out.insert(path(r));
    }
    void Add(std::string path) { _out.insert(std::move(path)); }

    // What one level of the theme can build for the row.
    void Row(const ColorToPrefabScript& row, char t, int level)
    {
        const std::string& name = row.prefabNameToInitiate;
        // The switch has no default, so a kind it doesn't name adds no path. A new kind needs a
        // case here, or its templates will be absent from both the catalogue and the preparation.
        switch (ClassifyKindName(name)) {
        case levelKindEnum::FinishPosition: Add(P::FinishPosition(name)); break;
        // These three kinds contribute no path of their own.
        case levelKindEnum::CameraLimitTopLeft:
        case levelKindEnum::CameraLimitBottomRight:
        case levelKindEnum::Player: break;
        // A flora row draws on two families with fixed names, whatever the row itself is called: 3
        // trees and 6 bushes, so 9 paths for the theme.
        case levelKindEnum::FloraSet:
            TreeSets(t);
            Variants(P::BUSH_VARIANTS, [&](int r) { return P::Bush(t, "Bush Set", r); });
            break;
        case levelKindEnum::ForestSet:
            Variants(P::FOREST_VARIANTS, [&](int r) { return P::Forest(t, name, r); });
            break;
        case levelKindEnum::LimitWall:
        case levelKindEnum::Other:
            // Only the first prefab of the row counts, and an empty array adds nothing; the path
            // is taken from the row itself instead of being built from a name.
            if (!row.prefabsArray.empty()) Add(row.prefabsArray.front().path);
            break;
        case levelKindEnum::Award: Add(P::Award(name)); break;
        case levelKindEnum::WallSet: Add(P::WallSet(t, name)); break;
        case levelKindEnum::RocksSet:
            Variants(P::ROCKS_VARIANTS, [&](int r) { return P::RocksSet(t, name, r); });
            break;
        case levelKindEnum::BuildingRemainsSet:
            Variants(P::BUILDING_REMAINS_VARIANTS, [&](int r) { return P::BuildingRemains(name, r); });
            break;
        case levelKindEnum::HouseMini:
            Variants(P::HOUSE_MINI_VARIANTS, [&](int r) { return P::Building(t, name, r); });
            break;
        case levelKindEnum::TownDistrict:
        case levelKindEnum::WillageDistrict:
            Variants(P::DISTRICT_VARIANTS, [&](int r) { return P::Building(t, name, r); });
            break;
        case levelKindEnum::EnemyMovable: MovableEnemies(t, level); break;
        case levelKindEnum::EnemyUnmovable:
            Variants(P::UnmovableEnemyVariants(level), [&](int r) { return P::UnmovableEnemy(t, r); });
            break;
        case levelKindEnum::EnemyBoss:
            // The double cannon is listed only when there is more than one number to draw from.
            // Level 5 draws from 2, so both cannons are added with 4 variants each, 8 paths; a
            // level of 0 or less would give the 4 single-cannon paths alone.
            for (const char* cannon : {"SingleCannon", "DoubleCannon"})
                if (P::BossCannonDraws(level) > 1 || cannon == std::string("SingleCannon"))
                    Variants(P::BOSS_VARIANTS, [&](int r) { return P::BossEnemy(t, r, cannon); });
            break;
        // The first argument is the folder of the base type, while the row's name becomes the file
        // name, so the two may differ.
        case levelKindEnum::BaseMini: Bases("Base Mini", name, P::BASE_MINI_VARIANTS); break;
        case levelKindEnum::BaseSmallSet: Bases("Base Small", name, P::BASE_SMALL_VARIANTS); break;
        case levelKindEnum::BaseBigSet: Bases("Base Big", name, P::BASE_BIG_VARIANTS); break;
        case levelKindEnum::BaseHarbourSet: Bases("Base Harbour", name, P::BASE_HARBOUR_VARIANTS); break;
        case levelKindEnum::BaseAirportSet: Bases("Base Airport", name, P::BASE_AIRPORT_VARIANTS); break;
        case levelKindEnum::EnemyObjectSet:
            Variants(P::ENEMY_OBJECT_SET_VARIANTS, [&](int r) { return P::EnemyObjectSet(name, r); });
            break;
        case levelKindEnum::MudSet: Variants(P::MUD_VARIANTS, [&](int r) { return P::Mud(name, r); }); break;
        // The count is looked up by name because rewarded sets have a different number of variants
        // from ordinary ones.
        case levelKindEnum::EnergySet: Collectables(name, P::EnergySetVariants(name)); break;
        case levelKindEnum::WeaponSet: Collectables(name, P::WeaponSetVariants(name)); break;
        case levelKindEnum::HealthSet: Collectables(name, P::HealthSetVariants(name)); break;
        case levelKindEnum::WaterSet: Add(P::Water(t, name)); break;
        case levelKindEnum::BridgeVariant: Add(P::Bridge(t, name)); break;
        }
    }

    // What markers of buildings, water and bases may place in a level of the theme.
    void Markers(char t, int level)
    {
        // Added for each level even when no colour row asks for enemies, trees or collectables,
        // since markers can place them independently of the map's colours.
        MovableEnemies(t, level);
        TreeSets(t);
        Collectables("Energy Set", P::EnergySetVariants("Energy Set"));
        Collectables("Health Set", P::HealthSetVariants("Health Set"));
    }

    void Collectables(const std::string& name, int count)
    {
        Variants(count, [&](int r) { return P::CollectableSet(name, r); });
    }

private:
    void TreeSets(char t)
    {
        Variants(P::TREE_VARIANTS, [&](int r) { return P::TreeSet(t, "Tree Set", r); });
    }
    void MovableEnemies(char t, int level)
    {
        Variants(P::MovableEnemyVariants(level), [&](int r) { return P::MovableEnemy(t, r); });
    }
    void Bases(const char* type, const std::string& name, int count)
    {
        Variants(count, [&](int r) { return P::Base(type, name, r); });
    }

    std::set<std::string>& _out;
};

} // namespace

namespace {
// What the level can build, and what its markers place.
void LevelPaths(Collector& collect, char t, int level, const std::vector<ColorToPrefabScript>& rows)
{
    // The background depends on the theme alone, so it is added even when rows is empty.
    collect.Add(P::BackgroundTile(t));
    for (const ColorToPrefabScript& row : rows) collect.Row(row, t, level);
    collect.Markers(t, level);
}

// What any level may copy while it plays: rewards and the named objects of the themes.
void PlayPaths(Collector& collect, std::set<std::string>& out, const std::set<char>& themes)
{
    collect.Collectables("Energy Set Rewarded", P::EnergySetVariants("Energy Set Rewarded"));
    collect.Collectables("Health Set Rewarded", P::HealthSetVariants("Health Set Rewarded"));
    collect.Collectables("Weapon Set Rewarded", P::WeaponSetVariants("Weapon Set Rewarded"));
    for (const NamedObjectTable::Entry& e : NamedObjectTable::All()) {
        // An entry with 0 variants still has one unnumbered template: the loop runs once and
        // passes 0 to Path. An entry with 3 variants passes 1, 2 and 3.
        const int count = e.variants > 0 ? e.variants : 1;
        // Most forms ignore the theme and give the same path on each turn, which the set absorbs.
        // Enemy Remains does use it: with themes A and D its 3 variants become 6 paths.
        for (char t : themes)
            for (int r = 1; r <= count; ++r) out.insert(NamedObjectTable::Path(e, t, e.variants > 0 ? r : 0));
    }
}
} // namespace

std::set<std::string> LevelTemplateCatalogue::Paths(const std::string& themeArrayX,
                                                    const std::vector<ColorToPrefabScript>& table)
{
    std::set<std::string> out;
    Collector collect(out);
    // Named objects depend on the theme letter but not on the level, so each letter needs to be
    // handled once.
    std::set<char> themes;
    for (size_t i = 0; i < themeArrayX.size(); ++i) {
        themes.insert(themeArrayX[i]);
        // A repeated theme is still walked for each level, because the enemy variant counts grow
        // with the level number: position 0 is level 1 with 5 movable enemies, position 10 is
        // level 11 with 10.
        LevelPaths(collect, themeArrayX[i], static_cast<int>(i) + 1, table);
    }
    PlayPaths(collect, out, themes);
    return out;
}

// Rewards and named play objects are not included here; only Paths adds them. The caller passes
// just the rows its map uses, which keeps the result small.
std::set<std::string> LevelTemplateCatalogue::PathsOfLevel(int level, char theme,
                                                           const std::vector<ColorToPrefabScript>& rows)
{
    std::set<std::string> out;
    Collector collect(out);
    LevelPaths(collect, theme, level, rows);
    return out;
}
