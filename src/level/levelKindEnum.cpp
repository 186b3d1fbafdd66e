/*
 * Sorts a colour-table row's kind name into a levelKindEnum value by searching it for fixed words.
 */
#include "level/levelKindEnum.h"

#include <array>

namespace {
// A word's index is cast straight to the enum, so this order must match levelKindEnum.
constexpr std::array<std::string_view, size_t(levelKindEnum::Other)> WORDS = {
    "Finish Position",   "Camera Limit Top-Left", "Camera Limit Bottom-Right", "Player",
    "Flora Set",         "Forest Set",            "Limit Wall",                "Award",
    "Wall Set",          "Rocks Set",             "Building Remains Set",      "House Mini",
    "Town District",     "Willage District",      "Enemy Movable",             "Enemy Unmovable",
    "Enemy Boss",        "Base Mini",             "Base Small Set",            "Base Big Set",
    "Base Harbour Set",  "Base Airport Set",      "EnemyObjectSet",            "Mud Set",
    "Energy Set",        "Weapon Set",            "Health Set",                "Water Set",
    "Bridge Variant",
};
} // namespace

levelKindEnum ClassifyKindName(std::string_view kindName)
{
    // The lowest index wins, wherever the word stands: a name with "Wall Set" (8) and "Award" (7)
    // gives Award.
    for (size_t i = 0; i < WORDS.size(); ++i)
        if (kindName.find(WORDS[i]) != std::string_view::npos) return levelKindEnum(i);
    return levelKindEnum::Other;
}
