/*
 * Prepares the selected level when its scene wakes and supplies the copying helpers that the rest
 * of the class builds with. Awake settles the level number first, then the theme, the colour table
 * and the background, and last runs the pixel pass; each step uses what the earlier ones stored in
 * the object's fields. Templates are turned into scene objects through Copy, which logs an engine
 * failure and returns null, so one bad object does not stop a level. A colour table that cannot be
 * read is likewise logged and leaves an empty table.
 */
#include "level/LevelGeneratorScript.h"

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "level/ColorTableFile.h"
#include "level/LevelMap.h"
#include "level/LevelSprites.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(LevelGeneratorScript);

using engine::GameObject;
using engine::Log;

namespace {
constexpr int DEMO_LAST_LEVEL = 10;
} // namespace

// The integer division gives the decade and the remainder wraps it: level 11 gives 10 / 10 = 1,
// theme B; level 50 gives 4, theme E; level 51 gives 5 % 5 = 0, theme A again. The string's length
// is also the highest level Awake accepts.
LevelGeneratorScript::LevelGeneratorScript()
{
    // Five themes of ten levels, twice over.
    for (int level = 1; level <= THEME_LEVELS; ++level) themeArrayX.push_back(char('A' + (level - 1) / 10 % 5));
}

// The strings are the keys of the scene data, so renaming one detaches the stored value. The theme
// string and the current level are left out because the constructor and Awake set them.
void LevelGeneratorScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("Generated_Walls", Generated_Walls);
    v.Field("Generated_Buildings", Generated_Buildings);
    v.Field("Generated_Elements", Generated_Elements);
    v.Field("Generated_Flora", Generated_Flora);
    v.Field("Generated_Awards", Generated_Awards);
    v.Field("Generated_LimitWalls", Generated_LimitWalls);
    v.Field("Generated_Mandatory", Generated_Mandatory);
    v.Field("Generated_Enemies", Generated_Enemies);
    v.Field("mapsArray", mapsArray);
    v.Field("colorToPrefabMappingArray", colorToPrefabMappingArray);
    v.Field("colorTablePath", colorTablePath);
    v.Field("enemyMagazineA", enemyMagazineA);
}

void LevelGeneratorScript::Awake()
{
    gameManagerScriptRef = GetRuntime().FindObjectOfType<GameManagerScript>();
    // Must run before the scene name is copied below, because it may lower the selected level.
    CheckIfDemoRelease();

    currentSceneName = GameManagerScript::staticSelectedCurrentScene;
    Log::Message("Generating Scene for Level = " + currentSceneName);
    currentSceneNumber = GameManagerScript::SceneNumberOf(currentSceneName);

    // A number outside 1 to 100 builds nothing, neither background nor objects; only the
    // magazine's bullets are still hidden.
    if (currentSceneNumber > 0 && currentSceneNumber <= static_cast<int>(themeArrayX.size())) {
        currentTheme = ReturnThemeForGivenSceneNumber(currentSceneNumber);
        Log::Message(std::string("Generating for Theme = ") + currentTheme);
        ReadColorTable();
        InstanciateBackground();
        GenerateLevel();
    }
    SetBulletsActivityInMagazine(enemyMagazineA.Get(), false);
}

void LevelGeneratorScript::CheckIfDemoRelease()
{
    // The flag is read from the build settings the game manager copies it from, so that it
    // holds whichever of the two is created first; the game manager, created after the
    // generator, then reads the capped level. The watermark panel of the user interface is
    // shown or hidden here once the canvas controller exists.
    const auto* settings = GetRuntime().FindObjectOfType<ApplicationBuildSettingsScript>();
    if (!settings || !settings->isDemoRelease) return;
    Log::Warning("DEMO RELEASE");
    // Level 14 becomes "10", while levels up to 10 keep their name. Writing the static value makes
    // the cap hold for its other readers too.
    if (GameManagerScript::SceneNumberOf(GameManagerScript::staticSelectedCurrentScene) > DEMO_LAST_LEVEL)
        GameManagerScript::staticSelectedCurrentScene = std::to_string(DEMO_LAST_LEVEL);
}

// Returns a copy and leaves the component unchanged. The inline rows count only when no path is
// given; with a path, a missing file throws instead of falling back on them.
std::vector<ColorToPrefabScript> LevelGeneratorScript::ColorTableRows() const
{
    if (colorTablePath.empty()) return colorToPrefabMappingArray;
    std::optional<std::filesystem::path> file = engine::Resources::FindFile(colorTablePath, {".json"});
    if (!file) throw std::runtime_error("no colour table at '" + colorTablePath + "'");
    return ColorTableFile::Read(*file);
}

void LevelGeneratorScript::ReadColorTable()
{
    if (colorTablePath.empty()) return;
    try {
        colorToPrefabMappingArray = ColorTableRows();
    } catch (const std::exception& e) {
        // Without a table every pixel is in no row: the level stays empty and the award and
        // finish checks report it.
        Log::Error(std::string("Colour table not loaded: ") + e.what());
        // Drops the inline rows as well, so a broken file does not quietly build the level from
        // other data.
        colorToPrefabMappingArray.clear();
    }
}

// Also called by GenerateObject, which has no range check of its own, so a bad number gives a
// usable letter instead of an index outside the string.
char LevelGeneratorScript::ReturnThemeForGivenSceneNumber(int givenSceneNumber) const
{
    if (givenSceneNumber < 1 || givenSceneNumber > static_cast<int>(themeArrayX.size())) {
        Log::Error("No theme for level " + std::to_string(givenSceneNumber) + ", using theme A");
        return 'A';
    }
    return themeArrayX[size_t(givenSceneNumber - 1)];
}

// Switches the direct children and leaves the magazine itself as it is; a null magazine is
// ignored.
void LevelGeneratorScript::SetBulletsActivityInMagazine(GameObject* givenMagazine, bool grequestedStatus)
{
    if (!givenMagazine) return;
    for (auto& bullet : givenMagazine->GetChildren()) bullet->SetActive(grequestedStatus);
}

void LevelGeneratorScript::InstanciateBackground()
{
    const std::string path = LevelTemplatePaths::BackgroundTile(currentTheme);
    for (int i = 0; i < LevelTemplatePaths::BACKGROUND_COLUMNS; ++i) {
        // Columns stand 20 units apart from x = -30, so the second is at -10 and the third at 10.
        const float x = -30.0f + 20.0f * float(i);
        // The first column starts at -20 and the others at a drawn height, which keeps the tile
        // seams from lining up. A start of -26 puts the rows at -26, 4 and 34.
        const int start = i == 0 ? -20 : Draw(-30, -20);
        for (int j = 0; j < LevelTemplatePaths::BACKGROUND_ROWS; ++j) {
            GameObject* tile = InstanciateTemplate(path, {x, float(start + 30 * j)}, Generated_Mandatory);
            // The first value mirrors about half of the tiles; the second is drawn only for those
            // and picks the argument for Mirror.
            if (tile && engine::Random::Value() > 0.5f) LevelSprites::Mirror(*tile, engine::Random::Value() > 0.5f);
        }
    }
}

// Range leaves out its upper end, hence the + 1: Draw(1, 3) can give 1, 2 or 3.
int LevelGeneratorScript::Draw(int first, int last) { return engine::Random::Range(first, last + 1); }

// A null parent is allowed and is passed on as a null transform. Callers must check the result
// before using it.
GameObject* LevelGeneratorScript::Copy(const GameObject& original, engine::Vector3 position, float rotation,
                                       GameObject* parent)
{
    try {
        return GetRuntime().Instantiate(original, position, rotation, parent ? &parent->GetTransform() : nullptr);
    } catch (const std::exception& e) {
        Log::Error(std::string("Copy of '") + original.name + "' failed: " + e.what());
        return nullptr;
    }
}

// A missing template and a failed copy give the same message; in the second case Copy has already
// logged the cause.
GameObject* LevelGeneratorScript::InstanciateTemplate(const std::string& path, engine::Vector2 position,
                                                      const engine::Ref<GameObject>& parent)
{
    const GameObject* source = engine::Resources::LoadTemplate(path);
    GameObject* copy = source ? Copy(*source, engine::Vector3(position), 0.0f, parent.Get()) : nullptr;
    if (!copy) Log::Message("Nie moge instanciate prefabrykatu w sciezce : " + path);
    return copy;
}

// The object is placed first because the markers' positions are read from the placed copy, not
// from the template.
void LevelGeneratorScript::InstanciateWithMarkers(const std::string& path, engine::Vector2 position,
                                                  const engine::Ref<GameObject>& parent)
{
    if (GameObject* placed = InstanciateTemplate(path, position, parent)) InstanciateMarkers(placed);
}
