#pragma once
#include <string>
#include <vector>

// Where the level generator finds its templates and sprites, and how many numbered
// variants each family has. The generator and the content catalogue both build their
// paths here, so the two cannot drift apart.
class LevelTemplatePaths {
public:
    static constexpr const char* PATH_LANDSCAPES = "Prefabs/_Scene Elements/_Landscapes/";
    static constexpr const char* PATH_COMMON = "Prefabs/_Scene Elements/_Common/";
    static constexpr const char* PATH_FINISH_POSITION = "Prefabs/_Mandatory Elements/_Finish Position/";
    static constexpr const char* PATH_BASE_SPRITES = "Art/_Scene Elements/_Common/Base/";
    // The sprite folders of a theme's own landscape and enemies (where content arrives in
    // parts, a level waits for these).
    static std::vector<std::string> ThemeSpriteFolders(char theme);
    static constexpr const char* PATH_ENEMY = "Prefabs/_Characters/Enemies/";
    static constexpr const char* PATH_COLLECTABLE_OBJECTS = "Prefabs/_Scene Elements/_Common/Collectable Objects/";
    // Effects, explosions, remains and ruins made by name during play.
    static constexpr const char* PATH_EXPLOSION_BULLET = "Prefabs/_Scene Elements/_Common/Explosion/Bullet/";
    static constexpr const char* PATH_EXPLOSION_OBJECT = "Prefabs/_Scene Elements/_Common/Explosion/Object/";
    static constexpr const char* PATH_EFFECTS = "Prefabs/_Scene Elements/_Common/Effects/";
    static constexpr const char* PATH_ENEMY_COMMON = "Prefabs/_Characters/Enemies/_Common/";
    static constexpr const char* PATH_ENEMY_TOWER = "Prefabs/_Characters/Enemies/_Enemy Tower/";
    static constexpr const char* PATH_EXP_REMAINS = "Prefabs/_Scene Elements/_Common/Explosion/ExplosionRemains/";
    static constexpr const char* PATH_RUINS_BASE = "Prefabs/_Scene Elements/_Common/Base/Ruins Base/";
    static constexpr const char* PATH_RUINS_LANDSCAPE = "Prefabs/_Scene Elements/_Common/Stones/Ruins Landscape/";
    static constexpr const char* PATH_ENEMIES_OBJECTS = "Prefabs/_Scene Elements/_Common/Enemies Objects/";

    static constexpr int BACKGROUND_COLUMNS = 11;
    static constexpr int BACKGROUND_ROWS = 6;
    static constexpr int FLORA_SET_DRAWS = 5;
    static constexpr int FOREST_VARIANTS = 3;
    static constexpr int ROCKS_VARIANTS = 5;
    static constexpr int BUILDING_REMAINS_VARIANTS = 12;
    static constexpr int HOUSE_MINI_VARIANTS = 10;
    static constexpr int DISTRICT_VARIANTS = 4;
    static constexpr int MUD_VARIANTS = 5;
    static constexpr int TREE_VARIANTS = 3;
    static constexpr int BUSH_VARIANTS = 6;
    static constexpr int ENEMY_OBJECT_SET_VARIANTS = 20;
    static constexpr int BOSS_VARIANTS = 4;
    static constexpr int BASE_MINI_VARIANTS = 10;
    static constexpr int BASE_SMALL_VARIANTS = 8;
    static constexpr int BASE_BIG_VARIANTS = 8;
    static constexpr int BASE_AIRPORT_VARIANTS = 4;
    static constexpr int BASE_HARBOUR_VARIANTS = 4;
    static constexpr int BASE_SPRITE_VERSIONS = 3;
    static constexpr int REWARDED_ITEM_KINDS = 3;

    // Theme D has its own water and bridges; every other theme uses those of theme A.
    static char WaterTheme(char theme) { return theme == 'D' ? 'D' : 'A'; }

    static std::string BackgroundTile(char theme);
    static std::string FinishPosition(const std::string& name);
    static std::string Forest(char theme, const std::string& name, int variant);
    static std::string Award(const std::string& name);
    static std::string WallSet(char theme, const std::string& name);
    static std::string RocksSet(char theme, const std::string& name, int variant);
    static std::string BuildingRemains(const std::string& name, int variant);
    // Houses and districts; theme D builds their snow variants.
    static std::string Building(char theme, const std::string& name, int variant);
    // Mud always comes from theme A.
    static std::string Mud(const std::string& name, int variant);
    static std::string Water(char theme, const std::string& name);
    static std::string Bridge(char theme, const std::string& name);
    static std::string TreeSet(char theme, const std::string& name, int variant);
    static std::string Bush(char theme, const std::string& name, int variant);
    static std::string EnemyObjectSet(const std::string& name, int variant);
    // Energy, weapon and health sets share one layout.
    static std::string CollectableSet(const std::string& name, int variant);
    static std::string MovableEnemy(char theme, int variant);
    static std::string UnmovableEnemy(char theme, int variant);
    static std::string BossEnemy(char theme, int variant, const std::string& cannon);
    static std::string Base(const std::string& baseType, const std::string& name, int variant);
    static std::string BaseElementSprite(const std::string& elementName, int version);

    // Variant counts that depend on the level number.
    static int MovableEnemyVariants(int level);
    static int UnmovableEnemyVariants(int level);
    // How many numbers the boss cannon is drawn from (1 is the single cannon); 1 means no draw.
    static int BossCannonDraws(int level);
    static int EnergySetVariants(const std::string& name);
    static int WeaponSetVariants(const std::string& name);
    static int HealthSetVariants(const std::string& name);
};
