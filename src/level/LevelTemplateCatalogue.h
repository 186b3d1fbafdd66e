#pragma once
#include <set>
#include <string>
#include <vector>

#include "level/ColorToPrefabScript.h"

// Every template resource path the level generator can ask for with a given theme table
// and colour table: the background, every numbered variant of every row's family for the
// themes and levels that can build it, what markers and rewards place, and the named
// effects, remains and ruins. The content checks use it to find missing templates.
class LevelTemplateCatalogue {
public:
    static std::set<std::string> Paths(const std::string& themeArrayX, const std::vector<ColorToPrefabScript>& table);
    // What building one level of the theme can copy, its map using the given rows.
    static std::set<std::string> PathsOfLevel(int level, char theme, const std::vector<ColorToPrefabScript>& rows);
};
