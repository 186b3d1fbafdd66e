// Numbered variants of sets, enemies and bases, and the markers of placed objects.
#include <regex>

#include "level/EnemyBodyLink.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelSprites.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Runtime.h"

using engine::GameObject;
using engine::Log;
using engine::Vector2;
using P = LevelTemplatePaths;

namespace {
// Longer names are not put through the regular expression; their element is logged as having no
// sprite.
constexpr size_t MAX_ELEMENT_NAME_LENGTH = 256;

// "Base Harbour" is not in the list, so InstanciateBase copies its template directly, without
// restyling it.
bool HasBaseElementSprites(const std::string& baseType)
{
    return baseType == "Base Big" || baseType == "Base Small" || baseType == "Base Airport" || baseType == "Base Mini";
}

// Copies of an element are named "<name> (<n>)"; they all take the sprite of <name>.
std::optional<std::string> ElementSpriteName(const std::string& elementName)
{
    // Static, so the pattern is compiled once and not for each element. "Wall (2)" becomes "Wall"
    // and a plain "Wall" stays as it is. The pattern is not tied to the end, so "Wall (2) Left"
    // becomes "Wall Left".
    static const std::regex DUPLICATE_SUFFIX(R"(\s+\(\d+\))");
    if (elementName.size() > MAX_ELEMENT_NAME_LENGTH) return std::nullopt;
    return std::regex_replace(elementName, DUPLICATE_SUFFIX, "");
}

// Only alpha counts, and both limits are excluded: a half-transparent pixel of about 0.5 marks,
// while an empty or a fully opaque one does not.
bool Marks(engine::Color neighbour) { return neighbour.a > 0.4f && neighbour.a < 0.6f; }
} // namespace

// Serves both the FloraSet pixels and the tree markers, so a change here affects trees around
// buildings too.
void LevelGeneratorScript::InstanciateTreeSet(Vector2 position, const std::string& givenPrefabName)
{
    InstanciateTemplate(P::TreeSet(currentTheme, givenPrefabName, Draw(1, P::TREE_VARIANTS)), position,
                        Generated_Flora);
}

void LevelGeneratorScript::InstanciateBush(Vector2 position, const std::string& givenPrefabName)
{
    InstanciateTemplate(P::Bush(currentTheme, givenPrefabName, Draw(1, P::BUSH_VARIANTS)), position, Generated_Flora);
}

// These sets are grouped under Generated_Elements, not with the enemies, and get no marker flag.
void LevelGeneratorScript::InstanciateEnemyObjectSet(Vector2 position, const std::string& givenPrefabName)
{
    InstanciateTemplate(P::EnemyObjectSet(givenPrefabName, Draw(1, P::ENEMY_OBJECT_SET_VARIANTS)), position,
                        Generated_Elements);
}

// The name picks both the path and the number of variants, so "Energy Set" and "Energy Set
// Rewarded" can have different ranges. The weapon and health sets work the same way.
void LevelGeneratorScript::InstanciateEnergySet(Vector2 position, const std::string& prefabName)
{
    InstanciateTemplate(P::CollectableSet(prefabName, Draw(1, P::EnergySetVariants(prefabName))), position,
                        Generated_Elements);
}

void LevelGeneratorScript::InstanciateWeaponSet(Vector2 position, const std::string& prefabName)
{
    InstanciateTemplate(P::CollectableSet(prefabName, Draw(1, P::WeaponSetVariants(prefabName))), position,
                        Generated_Elements);
}

void LevelGeneratorScript::InstanciateHealthSet(Vector2 position, const std::string& prefabName)
{
    InstanciateTemplate(P::CollectableSet(prefabName, Draw(1, P::HealthSetVariants(prefabName))), position,
                        Generated_Elements);
}

void LevelGeneratorScript::InstanciateRewardedItem(Vector2 position)
{
    // Every draw other than 1 and 2 ends in the weapon set, so raising REWARDED_ITEM_KINDS without
    // adding a case would only make weapons more frequent.
    switch (Draw(1, P::REWARDED_ITEM_KINDS)) {
    case 1: InstanciateEnergySet(position, "Energy Set Rewarded"); break;
    case 2: InstanciateHealthSet(position, "Health Set Rewarded"); break;
    default: InstanciateWeaponSet(position, "Weapon Set Rewarded"); break;
    }
}

// The type must be "M", "U" or "B"; another value leaves the path empty. For movable and unmovable
// enemies the number of variants depends on the level number, so currentSceneNumber has to be set
// before the first call.
void LevelGeneratorScript::InstanciateEnemy(Vector2 position, const std::string& enemyType, bool isGeneratedFromMarker)
{
    std::string path;
    if (enemyType == "M") {
        path = P::MovableEnemy(currentTheme, Draw(1, P::MovableEnemyVariants(currentSceneNumber)));
    } else if (enemyType == "U") {
        path = P::UnmovableEnemy(currentTheme, Draw(1, P::UnmovableEnemyVariants(currentSceneNumber)));
    } else if (enemyType == "B") {
        const int variant = Draw(1, P::BOSS_VARIANTS);
        const int cannonDraws = P::BossCannonDraws(currentSceneNumber);
        // With cannonDraws at 1 the boss has a single cannon and nothing is drawn. With 3, one
        // outcome in three gives the single cannon and the other two the double.
        const bool single = cannonDraws == 1 || Draw(1, cannonDraws) == 1;
        path = P::BossEnemy(currentTheme, variant, single ? "SingleCannon" : "DoubleCannon");
    }
    if (GameObject* enemy = InstanciateTemplate(path, position, Generated_Enemies))
        EnemyBodyLink::SetGeneratedFromMarker(*enemy, isGeneratedFromMarker);
}

// Places a base in three steps: restyle a clone of the template where the type has element
// sprites, copy the result into the scene, then spawn from its markers. A missing template skips
// the first step and ends in the log line.
void LevelGeneratorScript::InstanciateBase(const std::string& givenBaseType, const std::string& givenPrefabName,
                                           Vector2 position, int givenVariant)
{
    const std::string path = P::Base(givenBaseType, givenPrefabName, givenVariant);
    const GameObject* source = engine::Resources::LoadTemplate(path);
    std::unique_ptr<GameObject> styled;
    if (source && HasBaseElementSprites(givenBaseType)) {
        // The sprites go onto a private copy of the template, so the placed copy shows
        // them from its creation on and the shared template stays as loaded.
        styled = engine::Runtime::CloneTree(*source);
        // Drawn once per base, outside the loop, so that all elements of one base share the same
        // sprite version.
        const int version = Draw(1, P::BASE_SPRITE_VERSIONS);
        // A template without a "Base Elements" child is placed with the sprites it has.
        if (engine::Transform* elements = styled->GetTransform().Find("Base Elements"))
            for (auto& element : elements->GetGameObject().GetChildren()) {
                std::optional<std::string> spriteName = ElementSpriteName(element->name);
                // A name that is too long or a sprite that cannot be set is only logged; the loop
                // goes on with the next element.
                if (!spriteName || !LevelSprites::SetSprite(*element, P::BaseElementSprite(*spriteName, version)))
                    Log::Message(std::string("No sprite found in Resources: ") + P::PATH_BASE_SPRITES);
            }
    }
    // Copies the clone if there is one and the template otherwise. The clone belongs to this
    // function and is freed on return, so nothing may keep a pointer to it.
    GameObject* placed =
        source ? Copy(styled ? *styled : *source, engine::Vector3(position), 0.0f, Generated_Buildings.Get()) : nullptr;
    if (!placed) {
        Log::Message("Nie moge instanciate prefabrykatu w sciezce : " + path);
        return;
    }
    InstanciateMarkers(placed);
}

// The first marked side wins, in the order left, right, up, down. Alphas of 1.0 left, 0.5 right
// and 0.5 up give variant 2. Without any mark the result is 1, the same as for a mark on the left.
int LevelGeneratorScript::SetProperVariant(engine::Color leftSidePixelColor, engine::Color rightSidePixelColor,
                                           engine::Color upSidePixelColor, engine::Color downSidePixelColor)
{
    if (Marks(leftSidePixelColor)) return 1;
    if (Marks(rightSidePixelColor)) return 2;
    if (Marks(upSidePixelColor)) return 3;
    if (Marks(downSidePixelColor)) return 4;
    return 1;
}

void LevelGeneratorScript::InstanciateMarkers(GameObject* instanciatedObject)
{
    if (!instanciatedObject) return;
    engine::Transform* found = instanciatedObject->GetTransform().Find("Markers");
    // Switching the "Markers" child off disables all its markers at once; it then stays in the
    // object, as the removal below is not reached.
    if (!found || !found->GetGameObject().GetActiveSelf()) return;
    GameObject& markers = found->GetGameObject();
    for (size_t i = 0; i < markers.GetChildren().size(); ++i) {
        const GameObject& marker = *markers.GetChildren()[i];
        // A single marker can be switched off in the same way.
        if (!marker.GetActiveSelf()) continue;
        const Vector2 at = marker.GetTransform().GetPosition().XY();
        // Matches part of the name, so numbered copies such as "enemyMarker (3)" work too. The
        // true flag tells these enemies from those placed by map pixels.
        if (Contains(marker.name, "enemyMarker")) InstanciateEnemy(at, "M", true);
        else if (Contains(marker.name, "treeMarker")) InstanciateTreeSet(at, "Tree Set");
        else if (Contains(marker.name, "energyMarker")) InstanciateEnergySet(at, "Energy Set");
        else if (Contains(marker.name, "healthMarker")) InstanciateHealthSet(at, "Health Set");
        else Log::Error("[ERROR] Nie moge zainstacjonowac markera o nazwie " + marker.name);
    }
    // Comes after the loop, which still reads names and positions from the children. Markers with
    // an unknown name go as well, after their error is logged.
    GetRuntime().Destroy(&markers);
}
