/*
 * Holds a fixed table of objects that are looked up by name, and builds their template paths. Find
 * returns the entry for a name, All exposes the whole table for listing, and Path combines an
 * entry with a theme letter and a variant number according to the entry's form. The caller chooses
 * the variant, from 1 to the entry's count, or 0 where the entry has no numbered variants.
 */
#include "level/NamedObjectTable.h"

#include <array>

#include "level/LevelTemplatePaths.h"

namespace {

using P = LevelTemplatePaths;
using Form = NamedObjectTable::pathFormEnum;
// Short names that keep each table row on one line.
constexpr auto RANDOM = placementEnum::RandomTurn;
constexpr auto TEMPLATE = placementEnum::TemplateTurn;
constexpr auto SAME = placementEnum::SameTurn;

// The form and the variant count must agree: Plain rows have 0, all other forms a positive count,
// because the catalogue passes variant 0 when the count is 0 and a numbered form would then end in
// "0". The array size must follow the number of rows: too many fail to compile, while too few
// leave blank entries at the end that All would also hand out.
constexpr std::array<NamedObjectTable::Entry, 33> ENTRIES = {{
    {"Explosion Bullet Player A", P::PATH_EXPLOSION_BULLET, Form::Plain, 0, RANDOM, true},
    {"Explosion Bullet Player B", P::PATH_EXPLOSION_BULLET, Form::Plain, 0, RANDOM, true},
    {"Explosion Bullet Player C", P::PATH_EXPLOSION_BULLET, Form::Plain, 0, RANDOM, true},
    {"Explosion Bullet Player D", P::PATH_EXPLOSION_BULLET, Form::Plain, 0, RANDOM, true},
    {"Explosion Bullet Enemy A", P::PATH_EXPLOSION_BULLET, Form::Plain, 0, RANDOM, true},
    {"Explosion Object Energy", P::PATH_EXPLOSION_OBJECT, Form::Plain, 0, RANDOM, true},
    {"Explosion Object Player", P::PATH_EXPLOSION_OBJECT, Form::Plain, 0, RANDOM, true},
    {"Explosion Object Enemy", P::PATH_EXPLOSION_OBJECT, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 1", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 2", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 3", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 4 Yellow", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 4 Green", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 4 Red", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Explosion Effect 4 Blue", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Multi Explossion Effect 1", P::PATH_EFFECTS, Form::Plain, 0, RANDOM, true},
    {"Collected Effect 1", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, true},
    {"Collected Effect 2", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, true},
    {"Smoke Effect", P::PATH_EFFECTS, Form::Numbered, 3, TEMPLATE, false},
    {"Smoke Effect 4 Green", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, false},
    {"Smoke Effect 4 Red", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, false},
    {"Smoke Effect 4 Yellow", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, false},
    {"Smoke Effect 4 Blue", P::PATH_EFFECTS, Form::Plain, 0, TEMPLATE, false},
    {"Enemy Remains", P::PATH_ENEMY, Form::ThemedRemains, 3, RANDOM, false},
    {"Enemy Tower Remains", P::PATH_ENEMY_TOWER, Form::Numbered, 3, RANDOM, false},
    {"Enemy Remains Platform", P::PATH_ENEMY_COMMON, Form::Numbered, 3, RANDOM, false},
    {"Exp Remains", P::PATH_EXP_REMAINS, Form::Numbered, 3, RANDOM, false},
    {"Ruins Landscape", P::PATH_RUINS_LANDSCAPE, Form::Numbered, 3, RANDOM, false},
    {"Ruins Base", P::PATH_RUINS_BASE, Form::Numbered, 6, RANDOM, false},
    {"EnemyObject A", P::PATH_ENEMIES_OBJECTS, Form::Destroyed, 2, RANDOM, false},
    {"EnemyObject B", P::PATH_ENEMIES_OBJECTS, Form::Destroyed, 2, RANDOM, false},
    {"EnemyObject C", P::PATH_ENEMIES_OBJECTS, Form::Destroyed, 2, SAME, false},
    {"EnemyObject D", P::PATH_ENEMIES_OBJECTS, Form::Destroyed, 2, SAME, false},
}};

} // namespace

// Names must match in full and in case, so "Smoke Effect" never picks up "Smoke Effect 4 Red" and
// the order of rows doesn't matter. An unknown name gives null, which the caller has to test. The
// pointer refers to the static table and stays valid for the whole run.
const NamedObjectTable::Entry* NamedObjectTable::Find(std::string_view objectName)
{
    for (const Entry& e : ENTRIES)
        if (e.name == objectName) return &e;
    return nullptr;
}

// A view of the static table, not a copy; nothing has to be released.
std::span<const NamedObjectTable::Entry> NamedObjectTable::All() { return ENTRIES; }

std::string NamedObjectTable::Path(const Entry& entry, char theme, int variant)
{
    const std::string name(entry.name);
    const std::string r = std::to_string(variant);
    // The theme matters only to ThemedRemains, and Plain uses neither theme nor variant. The
    // variant is not compared with the entry's count.
    switch (entry.form) {
    case pathFormEnum::Plain: return entry.folder + name;
    // Ruins Base with variant 4 ends in "Ruins Base 4".
    case pathFormEnum::Numbered: return entry.folder + name + " " + r;
    case pathFormEnum::ThemedRemains:
        // The letter is used twice, as a folder and before the number: theme B, variant 2 gives
        // "B/Remains/Enemy Remains B2" below the entry's folder.
        return entry.folder + std::string(1, theme) + "/Remains/" + name + " " + std::string(1, theme) + r;
    // EnemyObject A with variant 2 ends in "EnemyObject A Destroyed 2".
    case pathFormEnum::Destroyed: return entry.folder + name + " Destroyed " + r;
    }
    // Reached only by a form value outside the cases above, which yields an empty path.
    return {};
}
