/*
 * Turns a theme letter, a family name and a variant number into a resource path by plain
 * concatenation, and gives the variant counts that depend on level or name. Nothing here touches
 * the disk or checks its arguments, so a wrong letter or number still yields a well-formed path.
 * Spaces, word order and the place of "Variant" differ between families and are part of the names.
 */
#include "level/LevelTemplatePaths.h"

namespace {
std::string Letter(char c) { return std::string(1, c); }
std::string Number(int n) { return std::to_string(n); }
bool IsRewarded(const std::string& name) { return name.find("Rewarded") != std::string::npos; }
} // namespace

std::vector<std::string> LevelTemplatePaths::ThemeSpriteFolders(char theme)
{
    return {"Sprites/Landscapes/" + Letter(theme), "Sprites/Enemies/" + Letter(theme)};
}

std::string LevelTemplatePaths::BackgroundTile(char theme)
{
    return PATH_LANDSCAPES + Letter(theme) + "/" + Letter(theme) + " Background";
}

std::string LevelTemplatePaths::FinishPosition(const std::string& name) { return PATH_FINISH_POSITION + name; }

std::string LevelTemplatePaths::Forest(char theme, const std::string& name, int variant)
{
    return PATH_LANDSCAPES + Letter(theme) + "/Flora/Forest/" + name + " " + Number(variant) + " Variant";
}

// The name serves as both folder and file, so a renamed award needs both changed.
std::string LevelTemplatePaths::Award(const std::string& name) { return PATH_COLLECTABLE_OBJECTS + name + "/" + name; }

std::string LevelTemplatePaths::WallSet(char theme, const std::string& name)
{
    return PATH_LANDSCAPES + Letter(theme) + "/Walls Set/" + name;
}

std::string LevelTemplatePaths::RocksSet(char theme, const std::string& name, int variant)
{
    return PATH_LANDSCAPES + Letter(theme) + "/Rocks Set/" + name + " " + Number(variant);
}

std::string LevelTemplatePaths::BuildingRemains(const std::string& name, int variant)
{
    // Wrapping the constant in std::string is required, since two C strings cannot be joined with
    // +.
    return std::string(PATH_COMMON) + "Building Remains/" + name + " " + Number(variant) + " Variant";
}

std::string LevelTemplatePaths::Building(char theme, const std::string& name, int variant)
{
    return std::string(PATH_COMMON) + "Buildings/" + name + " " + Number(variant) +
           (theme == 'D' ? " Variant Snow" : " Variant");
}

std::string LevelTemplatePaths::Mud(const std::string& name, int variant)
{
    // The letter A is fixed in both folder and file name, so mud takes no theme.
    return std::string(PATH_LANDSCAPES) + "A/Mud Set/A " + name + " " + Number(variant);
}

std::string LevelTemplatePaths::Water(char theme, const std::string& name)
{
    // The mapped letter is used twice: theme C with name "X" ends in "A/Water Set/A X", theme D in
    // "D/Water Set/D X".
    const std::string w = Letter(WaterTheme(theme));
    return PATH_LANDSCAPES + w + "/Water Set/" + w + " " + name;
}

std::string LevelTemplatePaths::Bridge(char theme, const std::string& name)
{
    return PATH_LANDSCAPES + Letter(WaterTheme(theme)) + "/Bridge Set/" + name;
}

std::string LevelTemplatePaths::TreeSet(char theme, const std::string& name, int variant)
{
    return PATH_LANDSCAPES + Letter(theme) + "/Flora/Tree/" + name + " " + Number(variant) + " Variant";
}

std::string LevelTemplatePaths::Bush(char theme, const std::string& name, int variant)
{
    return PATH_LANDSCAPES + Letter(theme) + "/Flora/Bush/" + name + " " + Number(variant) + " Variant";
}

std::string LevelTemplatePaths::EnemyObjectSet(const std::string& name, int variant)
{
    // Here "Variant" comes before the number, unlike the tree, bush and building names.
    return std::string(PATH_COMMON) + "Enemies Objects/Sets/" + name + " Variant " + Number(variant);
}

std::string LevelTemplatePaths::CollectableSet(const std::string& name, int variant)
{
    return PATH_COLLECTABLE_OBJECTS + name + "/" + name + " " + Number(variant);
}

std::string LevelTemplatePaths::MovableEnemy(char theme, int variant)
{
    // Letter and number follow M without spaces: theme B, variant 7 ends in "B/Movable/Enemy
    // Container MB7".
    return PATH_ENEMY + Letter(theme) + "/Movable/Enemy Container M" + Letter(theme) + Number(variant);
}

std::string LevelTemplatePaths::UnmovableEnemy(char theme, int variant)
{
    return PATH_ENEMY + Letter(theme) + "/Unmovable/Enemy Container U" + Letter(theme) + Number(variant);
}

std::string LevelTemplatePaths::BossEnemy(char theme, int variant, const std::string& cannon)
{
    // The cannon text appears as a folder and again in the file name, so both must agree.
    return std::string(PATH_ENEMY) + "_Enemy Boss/" + Letter(theme) + "/" + cannon + "/Enemy Container Boss " +
           Letter(theme) + Number(variant) + " " + cannon + " Variant";
}

std::string LevelTemplatePaths::Base(const std::string& baseType, const std::string& name, int variant)
{
    return std::string(PATH_COMMON) + "Base/" + baseType + "/" + name + " " + Number(variant) + " Variant";
}

std::string LevelTemplatePaths::BaseElementSprite(const std::string& elementName, int version)
{
    return PATH_BASE_SPRITES + elementName + " V" + Number(version);
}

int LevelTemplatePaths::MovableEnemyVariants(int level)
{
    // Upper bounds are inclusive: level 10 gives 5, level 11 gives 10, and 31 onwards gives 20.
    if (level <= 10) return 5;
    if (level <= 20) return 10;
    if (level <= 30) return 15;
    return 20;
}

int LevelTemplatePaths::UnmovableEnemyVariants(int level)
{
    if (level <= 10) return 3;
    if (level <= 20) return 4;
    return 6;
}

int LevelTemplatePaths::BossCannonDraws(int level)
{
    // Level 0 or below gets no draw; levels 1 to 10 give 2, and 11 onwards 4.
    if (level <= 0) return 1;
    return level <= 10 ? 2 : 4;
}

// "Rewarded" may stand anywhere in the name, but its case must match.
int LevelTemplatePaths::EnergySetVariants(const std::string& name) { return IsRewarded(name) ? 3 : 5; }
// Rewarded weapon sets have more variants than ordinary ones, the reverse of energy and health.
int LevelTemplatePaths::WeaponSetVariants(const std::string& name) { return IsRewarded(name) ? 8 : 6; }
int LevelTemplatePaths::HealthSetVariants(const std::string& name) { return IsRewarded(name) ? 3 : 5; }
