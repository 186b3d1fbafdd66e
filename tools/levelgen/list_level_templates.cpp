// Lists every template resource path the level generator can ask for, given the content's
// colour table; with --missing only those that have no template file yet (exit status 1
// when there are any).
#include <cstdio>
#include <cstring>
#include <exception>

#include "level/ColorTableFile.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelTemplateCatalogue.h"
#include "platform/assets/Resources.h"

int main(int argc, char** argv)
{
    bool onlyMissing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--missing") == 0) {
            onlyMissing = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Usage: list_level_templates [--missing] [CONTENT-FOLDER]");
            return 0;
        } else {
            engine::Resources::SetContentRoot(argv[i]);
        }
    }
    try {
        const auto table =
            ColorTableFile::Read(engine::Resources::GetContentRoot() / "Data" / "ColorTable.json");
        int missing = 0;
        for (const std::string& path : LevelTemplateCatalogue::Paths(LevelGeneratorScript().themeArrayX, table)) {
            const bool exists = engine::Resources::FindFile(path, {".json"}).has_value();
            if (!exists) ++missing;
            if (!onlyMissing || !exists) std::puts(path.c_str());
        }
        return onlyMissing && missing > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "list_level_templates: %s\n", e.what());
        return 2;
    }
}
