// The level pass: from the map's pixels to the level's objects.
#include <chrono>

#include "level/LevelColorMatcher.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelMapPasses.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Runtime.h"

using engine::GameObject;
using engine::Log;
using engine::Vector2;
using P = LevelTemplatePaths;

namespace {
// GenerateLevel finds the scene's own objects by these names and MoveSceneObject repeats them in
// its error, so they must match the scene's names exactly.
constexpr const char* CAMERA_LIMIT_TOP_LEFT = "Camera Limit Top-Left";
constexpr const char* CAMERA_LIMIT_BOTTOM_RIGHT = "Camera Limit Bottom-Right";
constexpr const char* PLAYER_CONTAINER = "Player Container";

std::string Corner(const char* label, LevelMapPasses::MapPoint p)
{
    return std::string(label) + " = ( x=" + std::to_string(p.x) + " , y=" + std::to_string(p.y) + ")";
}
} // namespace

// Walks mapsArray in order, so with duplicate names the first asset wins. A level without an asset
// and an asset without a file both throw, with different texts, and LoadCurrentMap turns either
// into a log line.
LevelMap LevelGeneratorScript::ReadMap(const std::string& sceneName) const
{
    for (const LevelMapAsset& asset : mapsArray) {
        if (asset.GetName() != sceneName) continue;
        std::optional<std::filesystem::path> file = engine::Resources::FindFile(asset.path, {".png"});
        if (!file) throw std::runtime_error("no map file at '" + asset.path + "'");
        return LevelMap::Load(*file);
    }
    throw std::runtime_error("no map for level '" + sceneName + "'");
}

// Turns a failed read into an empty optional, so that Awake can still finish its remaining work.
// The run is also reported as failed, because the log line alone would let a level without a map
// pass as a normal one.
std::optional<LevelMap> LevelGeneratorScript::LoadCurrentMap() const
{
    try {
        return ReadMap(currentSceneName);
    } catch (const std::exception& e) {
        Log::Error(std::string("Level map not loaded: ") + e.what());
        engine::Application::ReportRunFailure();
        return std::nullopt;
    }
}

// Runs in two passes over the map: the first finds the working area, the second builds an object
// for each pixel handed back with its table row. The colour table must be final before this
// starts, since the matcher is made from it and the row numbers index the same array.
void LevelGeneratorScript::GenerateLevel()
{
    const auto started = std::chrono::steady_clock::now();
    // Each call measures from the start of GenerateLevel, so the later "Total loading time"
    // includes the time already logged for the working area.
    auto elapsedMs = [&] {
        return std::to_string(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    };
    const std::optional<LevelMap> map = LoadCurrentMap();
    const LevelColorMatcher matcher(colorToPrefabMappingArray);
    // The pointer is null when the map did not load. The callback below dereferences map, so a
    // pass without a map must never call it.
    LevelMapPasses passes(map ? &*map : nullptr, matcher);

    // Has to come first: the corners logged next, and the world origin taken from them further
    // down, are its results.
    passes.FindWorkingArea();
    Log::Message("Czas znalezienia Obszaru Roboczego = " + elapsedMs() + " ms");
    Log::Message(Corner("position_CameraLimitTopLeft", passes.topLeft));
    Log::Message(Corner("position_CameraLimitBottomRight", passes.bottomRight));

    engine::Runtime& runtime = GetRuntime();
    // Looked up once before the pixel pass, because BuildPixel moves these objects when it meets
    // their pixels. A name that is not found is reported only when such a pixel turns up.
    _cameraLimitTopLeft = runtime.Find(CAMERA_LIMIT_TOP_LEFT);
    _cameraLimitBottomRight = runtime.Find(CAMERA_LIMIT_BOTTOM_RIGHT);
    _playerContainer = runtime.Find(PLAYER_CONTAINER);
    // Both counters restart here because BuildAward and BuildFinishPosition refuse objects by
    // them, and the checks at the end compare them.
    _awardsAmount = 0;
    _finishPositionsAmount = 0;
    // One pixel is one world unit, counted from the area's left column and bottom row. With left
    // 12 and bottom 5, pixel (15, 9) is built at (3, 4).
    const int left = passes.topLeft.x;
    const int bottom = passes.bottomRight.y;
    passes.VisitWorkingArea([&](int row, int x, int y) {
        // The working area's bottom-left pixel lies at the world origin.
        BuildPixel(*map, matcher.KindOfRow(row), colorToPrefabMappingArray[size_t(row)], x, y,
                   Vector2{float(x - left), float(y - bottom)});
    });

    const std::string level = "GenerateLevel: " + std::to_string(currentSceneNumber);
    Log::Message("Total loading time: " + elapsedMs() + " ms");
    Log::Message(level + " Iterowane Pixele Wszystkie = " + std::to_string(passes.allPixels));
    Log::Message(level + " Iterowane Pixele Obszaru Roboczego = " + std::to_string(passes.areaPixels));
    Log::Message(level + " Aktywne Pixele Obszaru Roboczego = " + std::to_string(passes.activePixels));
    Log::Message(level + " Nieaktywne Pixele Obszaru Roboczego = " + std::to_string(passes.inactivePixels));
    // BuildAward stops at the expected number, so a mismatch here means too few awards: no pixels
    // for them, or templates that could not be copied.
    if (_awardsAmount != EXPECTED_AWARDS)
        Log::Error(level + " Ilosc Awards = " + std::to_string(_awardsAmount) + ", gdzie oczekiwana to " +
                   std::to_string(EXPECTED_AWARDS));
    // The count is 0 or 1, so this reports a level left without a finish.
    if (_finishPositionsAmount != 1)
        Log::Error(level + " Ilosc Finish Position = " + std::to_string(_finishPositionsAmount));
}

// Chooses the builder by kind, while the row's name becomes part of the template path. x and y are
// map pixels, needed only to look at a harbour's neighbours; position is the same pixel in world
// units. Each numbered variant comes from Draw, whose two ends are both included.
void LevelGeneratorScript::BuildPixel(const LevelMap& map, levelKindEnum kind, const ColorToPrefabScript& row, int x,
                                      int y, Vector2 position)
{
    const std::string& name = row.prefabNameToInitiate;
    const char t = currentTheme;
    switch (kind) {
    case levelKindEnum::FinishPosition: BuildFinishPosition(name, position); break;
    case levelKindEnum::CameraLimitTopLeft:
        // The camera limits and the player exist in the scene already and are moved, not copied.
        // If the map holds several pixels of one such kind, the last one visited decides the
        // position.
        MoveSceneObject(_cameraLimitTopLeft.Get(), CAMERA_LIMIT_TOP_LEFT, position);
        break;
    case levelKindEnum::CameraLimitBottomRight:
        MoveSceneObject(_cameraLimitBottomRight.Get(), CAMERA_LIMIT_BOTTOM_RIGHT, position);
        break;
    case levelKindEnum::Player: MoveSceneObject(_playerContainer.Get(), PLAYER_CONTAINER, position); break;
    case levelKindEnum::FloraSet:
        // One outcome in FLORA_SET_DRAWS gives a bush and the others a tree set. The names are
        // fixed here because the row's own name fits neither path.
        if (Draw(1, P::FLORA_SET_DRAWS) == 1) InstanciateBush(position, "Bush Set");
        else InstanciateTreeSet(position, "Tree Set");
        break;
    case levelKindEnum::ForestSet:
        InstanciateTemplate(P::Forest(t, name, Draw(1, P::FOREST_VARIANTS)), position, Generated_Flora);
        break;
    case levelKindEnum::LimitWall:
        // The null failure line makes BuildFirstTemplate log the path that failed, unlike the
        // Other case, which passes a fixed text.
        BuildFirstTemplate(row, position, Generated_LimitWalls, nullptr);
        break;
    case levelKindEnum::Award: BuildAward(name, position); break;
    case levelKindEnum::WallSet: InstanciateTemplate(P::WallSet(t, name), position, Generated_Walls); break;
    case levelKindEnum::RocksSet:
        InstanciateTemplate(P::RocksSet(t, name, Draw(1, P::ROCKS_VARIANTS)), position, Generated_Walls);
        break;
    case levelKindEnum::BuildingRemainsSet:
        // Buildings may carry a "Markers" child, so they go through the variant that also spawns
        // what the markers stand for.
        InstanciateWithMarkers(P::BuildingRemains(name, Draw(1, P::BUILDING_REMAINS_VARIANTS)), position,
                               Generated_Buildings);
        break;
    case levelKindEnum::HouseMini:
        InstanciateWithMarkers(P::Building(t, name, Draw(1, P::HOUSE_MINI_VARIANTS)), position, Generated_Buildings);
        break;
    case levelKindEnum::TownDistrict:
    case levelKindEnum::WillageDistrict:
        InstanciateWithMarkers(P::Building(t, name, Draw(1, P::DISTRICT_VARIANTS)), position, Generated_Buildings);
        break;
    // The letter selects the enemy's path in InstanciateEnemy, and false records that it comes
    // from a map pixel and not from a marker.
    case levelKindEnum::EnemyMovable: InstanciateEnemy(position, "M", false); break;
    case levelKindEnum::EnemyUnmovable: InstanciateEnemy(position, "U", false); break;
    case levelKindEnum::EnemyBoss: InstanciateEnemy(position, "B", false); break;
    case levelKindEnum::BaseMini: InstanciateBase("Base Mini", name, position, Draw(1, P::BASE_MINI_VARIANTS)); break;
    case levelKindEnum::BaseSmallSet:
        InstanciateBase("Base Small", name, position, Draw(1, P::BASE_SMALL_VARIANTS));
        break;
    case levelKindEnum::BaseBigSet: InstanciateBase("Base Big", name, position, Draw(1, P::BASE_BIG_VARIANTS)); break;
    case levelKindEnum::BaseHarbourSet:
        // The harbour is the one base whose variant is not drawn: the map's author sets it by a
        // half-transparent pixel beside it. The arguments go left, right, up, down, and up is y +
        // 1 because y grows upwards.
        InstanciateBase("Base Harbour", name, position,
                        SetProperVariant(map.GetPixel(x - 1, y), map.GetPixel(x + 1, y), map.GetPixel(x, y + 1),
                                         map.GetPixel(x, y - 1)));
        break;
    case levelKindEnum::BaseAirportSet:
        InstanciateBase("Base Airport", name, position, Draw(1, P::BASE_AIRPORT_VARIANTS));
        break;
    case levelKindEnum::EnemyObjectSet: InstanciateEnemyObjectSet(position, name); break;
    case levelKindEnum::MudSet:
        InstanciateTemplate(P::Mud(name, Draw(1, P::MUD_VARIANTS)), position, Generated_Elements);
        break;
    case levelKindEnum::EnergySet: InstanciateEnergySet(position, name); break;
    case levelKindEnum::WeaponSet: InstanciateWeaponSet(position, name); break;
    case levelKindEnum::HealthSet: InstanciateHealthSet(position, name); break;
    case levelKindEnum::WaterSet: InstanciateWithMarkers(P::Water(t, name), position, Generated_Flora); break;
    case levelKindEnum::BridgeVariant: InstanciateTemplate(P::Bridge(t, name), position, Generated_Flora); break;
    case levelKindEnum::Other:
        BuildFirstTemplate(row, position, Generated_Elements, "Nie moge instanciate pixela");
        break;
    }
}

// Only the first finish that is really placed counts. A failed copy leaves the counter at 0, so a
// later finish pixel can still supply it.
void LevelGeneratorScript::BuildFinishPosition(const std::string& kindName, Vector2 position)
{
    if (_finishPositionsAmount > 0) {
        Log::Error("Proba wygenerowania drugiego Finish Position w levelu nr : " + std::to_string(currentSceneNumber));
        return;
    }
    if (InstanciateTemplate(P::FinishPosition(kindName), position, Generated_Mandatory)) _finishPositionsAmount = 1;
}

// With EXPECTED_AWARDS at 3, the fourth award pixel finds the counter at 3 and is refused. A
// failed copy is not counted and so does not use up a place.
void LevelGeneratorScript::BuildAward(const std::string& kindName, Vector2 position)
{
    if (_awardsAmount >= EXPECTED_AWARDS) {
        Log::Error("Proba wygenerowania 4 award! w levelu nr : " + std::to_string(currentSceneNumber));
        return;
    }
    if (InstanciateTemplate(P::Award(kindName), position, Generated_Awards)) ++_awardsAmount;
}

// Takes the template from the first entry of the row's prefab list instead of a path composed from
// theme and variant. An empty list, an empty path, a missing template and a failed copy all end in
// the same log line, and the level goes on.
void LevelGeneratorScript::BuildFirstTemplate(const ColorToPrefabScript& row, Vector2 position,
                                              const engine::Ref<GameObject>& parent, const char* failureLine)
{
    const std::string path = row.prefabsArray.empty() ? std::string() : row.prefabsArray.front().path;
    const GameObject* source = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    if (source && Copy(*source, engine::Vector3(position), 0.0f, parent.Get())) return;
    Log::Message(failureLine ? std::string(failureLine) : "Nie moge instanciate prefabrykatu w sciezce : " + path);
}

// A missing object costs only its own move: the error names it and the pixel pass continues.
void LevelGeneratorScript::MoveSceneObject(GameObject* sceneObject, const char* name, Vector2 position)
{
    if (!sceneObject) {
        Log::Error(std::string("No scene object '") + name + "' to move to the level's position");
        return;
    }
    sceneObject->GetTransform().SetPosition(engine::Vector3(position));
}
