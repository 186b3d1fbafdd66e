#pragma once
#include <optional>
#include <string>
#include <vector>

#include "level/ColorToPrefabScript.h"
#include "level/LevelMapAsset.h"
#include "level/LevelTemplatePaths.h"
#include "level/levelKindEnum.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Vector2.h"

class GameManagerScript;
class LevelMap;

// Builds the level of the selected scene from its pixel map when the scene is created:
// the themed background, then one object (or set) per opaque pixel of the map's working
// area, by the colour table. Afterwards it stays as the maker of named effects, remains
// and ruins and of the rewards dropped during play.
class LevelGeneratorScript : public engine::Component {
public:
    static constexpr int THEME_LEVELS = 100;
    static constexpr int EXPECTED_AWARDS = 3;
    static constexpr const char* PATH_ENEMY = LevelTemplatePaths::PATH_ENEMY;
    static constexpr const char* PATH_COLLECTABLE_OBJECTS = LevelTemplatePaths::PATH_COLLECTABLE_OBJECTS;
    static constexpr const char* PATH_EXPLOSION_BULLET = LevelTemplatePaths::PATH_EXPLOSION_BULLET;
    static constexpr const char* PATH_EXPLOSION_OBJECT = LevelTemplatePaths::PATH_EXPLOSION_OBJECT;
    static constexpr const char* PATH_EFFECTS = LevelTemplatePaths::PATH_EFFECTS;
    static constexpr const char* PATH_ENEMY_COMMON = LevelTemplatePaths::PATH_ENEMY_COMMON;
    static constexpr const char* PATH_EXP_REMAINS = LevelTemplatePaths::PATH_EXP_REMAINS;
    static constexpr const char* PATH_RUINS_BASE = LevelTemplatePaths::PATH_RUINS_BASE;
    static constexpr const char* PATH_RUINS_LANDSCAPE = LevelTemplatePaths::PATH_RUINS_LANDSCAPE;
    static constexpr const char* PATH_ENEMIES_OBJECTS = LevelTemplatePaths::PATH_ENEMIES_OBJECTS;

    LevelGeneratorScript();

    // Theme letter of levels 1 to 100 (index = level - 1).
    std::string themeArrayX;
    char currentTheme = 'A';

    // Scene data: the parents of the built objects by group.
    engine::Ref<engine::GameObject> Generated_Walls;
    engine::Ref<engine::GameObject> Generated_Buildings;
    engine::Ref<engine::GameObject> Generated_Elements;
    engine::Ref<engine::GameObject> Generated_Flora;
    engine::Ref<engine::GameObject> Generated_Awards;
    engine::Ref<engine::GameObject> Generated_LimitWalls;
    engine::Ref<engine::GameObject> Generated_Mandatory;
    engine::Ref<engine::GameObject> Generated_Enemies;
    // Scene data: one map per level, named by the level number.
    std::vector<LevelMapAsset> mapsArray;
    // Scene data: the colour table, inline or read at creation from the data file named by
    // colorTablePath (whose rows then replace the inline ones).
    std::vector<ColorToPrefabScript> colorToPrefabMappingArray;
    std::string colorTablePath;
    // Scene data: the shared enemy bullet magazine, whose bullets start hidden.
    engine::Ref<engine::GameObject> enemyMagazineA;

    std::string currentSceneName;
    int currentSceneNumber = 0;
    engine::Ref<GameManagerScript> gameManagerScriptRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    char ReturnThemeForGivenSceneNumber(int givenSceneNumber) const;
    // The colour table the level is built with, and the map of a level; both throw when
    // the file cannot be read.
    std::vector<ColorToPrefabScript> ColorTableRows() const;
    LevelMap ReadMap(const std::string& sceneName) const;
    static void SetBulletsActivityInMagazine(engine::GameObject* givenMagazine, bool grequestedStatus);
    void InstanciateBackground();
    void GenerateLevel();

    // Sets, markers, bases and enemies.
    void InstanciateTreeSet(engine::Vector2 position, const std::string& givenPrefabName);
    void InstanciateBush(engine::Vector2 position, const std::string& givenPrefabName);
    void InstanciateEnemyObjectSet(engine::Vector2 position, const std::string& givenPrefabName);
    void InstanciateEnergySet(engine::Vector2 position, const std::string& prefabName);
    void InstanciateWeaponSet(engine::Vector2 position, const std::string& prefabName);
    void InstanciateHealthSet(engine::Vector2 position, const std::string& prefabName);
    void InstanciateRewardedItem(engine::Vector2 position);
    void InstanciateEnemy(engine::Vector2 position, const std::string& enemyType = "M",
                          bool isGeneratedFromMarker = false);
    void InstanciateBase(const std::string& givenBaseType, const std::string& givenPrefabName, engine::Vector2 position,
                         int givenVariant);
    void InstanciateMarkers(engine::GameObject* instanciatedObject);
    static int SetProperVariant(engine::Color leftSidePixelColor, engine::Color rightSidePixelColor,
                                engine::Color upSidePixelColor, engine::Color downSidePixelColor);

    // Named effects, explosions, remains and ruins.
    engine::GameObject* GenerateObject(const std::string& objectName, engine::GameObject* selectedObject);
    engine::Routine DestroyGeneratedObject(engine::Ref<engine::GameObject> givenObject, float delayTime);

private:
    void CheckIfDemoRelease();
    void ReadColorTable();
    std::optional<LevelMap> LoadCurrentMap() const;
    void BuildPixel(const LevelMap& map, levelKindEnum kind, const ColorToPrefabScript& row, int x, int y,
                    engine::Vector2 position);
    void BuildFinishPosition(const std::string& kindName, engine::Vector2 position);
    void BuildAward(const std::string& kindName, engine::Vector2 position);
    void BuildFirstTemplate(const ColorToPrefabScript& row, engine::Vector2 position,
                            const engine::Ref<engine::GameObject>& parent, const char* failureLine);
    void MoveSceneObject(engine::GameObject* sceneObject, const char* name, engine::Vector2 position);
    // A copy of the template at the path, or null after logging the path.
    engine::GameObject* InstanciateTemplate(const std::string& path, engine::Vector2 position,
                                            const engine::Ref<engine::GameObject>& parent);
    void InstanciateWithMarkers(const std::string& path, engine::Vector2 position,
                                const engine::Ref<engine::GameObject>& parent);
    // A copy, or null when the engine fails to make one.
    engine::GameObject* Copy(const engine::GameObject& original, engine::Vector3 position, float rotation,
                             engine::GameObject* parent);
    static int Draw(int first, int last);
    static bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

    int _awardsAmount = 0;
    int _finishPositionsAmount = 0;
    engine::Ref<engine::GameObject> _cameraLimitTopLeft;
    engine::Ref<engine::GameObject> _cameraLimitBottomRight;
    engine::Ref<engine::GameObject> _playerContainer;
};
