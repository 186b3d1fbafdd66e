#pragma once
#include <string>
#include <vector>

// Every template path the level generator and the named spawning can ask for, joined from
// the folder constants, the colour table's kind names and the numbered ranges the game
// draws from, each with the family of checks it must pass.
struct ExpectedTemplate {
    std::string path;
    std::string family;
};

std::vector<ExpectedTemplate> ExpectedTemplates();
