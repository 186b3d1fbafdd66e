/*
 * Checks the shipped content, not the small test fixtures, for the behaviours the world needs. Two
 * tests inspect loaded data only: one walks the template index and hands each template to a check
 * chosen by its family, the other reads a level scene and the physics layer table. The other two
 * place shipped templates in the running fixture and advance its virtual clock, to see a blast
 * spread and smoke puffs repeat. Templates are loaded from whatever content root is set, so the
 * fixture has to switch that root before a test body runs.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "platform/anim/AnimationControllerAsset.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/physics/PhysicsLayers.h"
#include "world/AnimationsEventsScript.h"
#include "world/BushScript.h"
#include "world/EffectsScript.h"
#include "world/TreeScript.h"
#include "world/WindScript.h"

// The shipped templates and the level scene carry the world's behaviours, and they work
// together with the shipped explosions and clips.
namespace {

using engine::GameObject;

const std::string COMMON = "Prefabs/_Scene Elements/_Common/";

GameObject* Child(const GameObject& root, const char* name)
{
    engine::Transform* t = root.GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
}

// The time is compared exactly, so an event a fraction before the end of a clip doesn't count as
// being at its end.
bool HasEvent(const engine::AnimationState& state, const char* operation, float time)
{
    for (const engine::AnimationEvent& e : state.events)
        if (e.operation == operation && e.time == time) return true;
    return false;
}

class ShippedWorldTest : public WorldFixture {
protected:
    // The base constructor has already pointed the content root at the test fixtures. This body
    // runs after it, so the shipped folder wins for the whole test.
    ShippedWorldTest() { engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR); }

    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. A
    // missing template is recorded as a failure and gives null.
    GameObject* Place(const std::string& path, engine::Vector2 position)
    {
        const GameObject* original = engine::Resources::LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? runtime->Instantiate(*original, engine::Vector3(position), 0.0f) : nullptr;
    }
};

// An ASSERT in here leaves only this helper, so the caller still counts the template and goes on
// to the next one.
void ExpectBehaviours(const GameObject& t, const std::string& family, const std::string& path)
{
    // rfind with position 0 is a prefix test, so a family such as "energy set 2" would match as
    // well as "energy set".
    const bool isSupplySet = family.rfind("energy set", 0) == 0 || family.rfind("weapon set", 0) == 0 ||
                             family.rfind("health set", 0) == 0;
    if (isSupplySet) {
        // The equality works both ways: a child tagged "Collectable" must have the script, and a
        // child without the tag must not.
        for (auto& pickup : t.GetChildren())
            EXPECT_EQ(pickup->GetComponent<CollectableObjectScript>() != nullptr, pickup->tag == "Collectable") << pickup->name;
    } else if (family == "award" || family == "finish position") {
        EXPECT_NE(t.GetComponent<CollectableObjectScript>(), nullptr);
    } else if (family == "tree") {
        auto* tree = t.GetComponent<TreeScript>();
        ASSERT_NE(tree, nullptr);
        // The script's references must point at this template's own children, not merely at
        // objects with the same names.
        EXPECT_EQ(tree->treeMain.Get(), Child(t, "Tree Main"));
        EXPECT_EQ(tree->treeShadow.Get(), Child(t, "Tree Shadow"));
    } else if (family == "bush") {
        auto* bush = t.GetComponent<BushScript>();
        ASSERT_NE(bush, nullptr);
        EXPECT_EQ(bush->bushMain.Get(), Child(t, "Bush Main"));
        EXPECT_EQ(bush->bushBackground.Get(), Child(t, "Bush Background"));
    } else if (family == "explosion") {
        auto* events = t.GetComponent<AnimationsEventsScript>();
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(events->objectType, AnimationsEventsScript::objectTypeEnum::Explossion);
        if (path.find("/Bullet/") != std::string::npos) {
            auto controller = t.GetComponent<engine::Animator>()->controller.Get();
            EXPECT_TRUE(HasEvent(controller->states.front(), "SelectAnimation", 0.0f));
        }
    } else if (family == "smoke") {
        EXPECT_NE(t.GetComponent<EffectsScript>(), nullptr);
        EXPECT_EQ(t.GetComponent<engine::Animator>(), nullptr);
        for (auto& puff : t.GetChildren()) {
            EXPECT_NE(puff->GetComponent<AnimationsEventsScript>(), nullptr) << puff->name;
            // Each puff has its own animator, and its first state must switch the puff off exactly
            // at the clip's end.
            const engine::AnimationState& clip = puff->GetComponent<engine::Animator>()->controller.Get()->states.front();
            EXPECT_TRUE(HasEvent(clip, "SetMeInactive", clip.length)) << puff->name;
        }
    }
}

TEST_F(ShippedWorldTest, TheWorldTemplatesCarryTheirBehaviours)
{
    std::ifstream in(std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data/TemplateIndex.json");
    ASSERT_TRUE(in);
    const nlohmann::json index = nlohmann::json::parse(in);
    size_t checked = 0;
    for (auto& entry : index.at("templates")) {
        const std::string path = entry.at("path"), family = entry.at("family");
        // Adds the path to every failure reported in this pass, including those from
        // ExpectBehaviours.
        SCOPED_TRACE(path);
        const GameObject* t = engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr);
        ExpectBehaviours(*t, family, path);
        // Adds 0 or 1 per template, so a set with several pickups still counts once. The expected
        // sum is 32.
        checked += t->GetComponentInChildren<CollectableObjectScript>(true) != nullptr;
    }
    // Every supply set, their rewarded drops, the award and the finish.
    EXPECT_EQ(checked, 5u + 6u + 5u + 3u + 8u + 3u + 2u);
}

TEST_F(ShippedWorldTest, AShippedEnergyContainerBlowsUpItsNeighbourButNotAWeaponSupply)
{
    Build();
    GameObject* first = Child(*Place(COMMON + "Collectable Objects/Energy Set/Energy Set 1", {0, 0}), "Energy 1");
    GameObject* second = Child(*Place(COMMON + "Collectable Objects/Energy Set/Energy Set 2", {1.6f, 0}), "Energy 2");
    GameObject* weapon = Child(*Place(COMMON + "Collectable Objects/Weapon Set/Weapon Set 1", {0, 1.6f}), "Weapon A");
    Frames(1);
    auto* collectable = first->GetComponent<CollectableObjectScript>();
    // Only the first container is told to become ruins; the second can only be ruined as a
    // consequence.
    collectable->StartCoroutine(collectable->ChangeMeIntoRuinsWithDelay(0.0f));
    RunFor(1.0);
    for (GameObject* energy : {first, second}) {
        EXPECT_FALSE(energy->GetComponent<CollectableObjectScript>()->IsIntact()) << energy->name;
        // Once ruined, just the damaged sprites may be active; the intact drawing parts must be
        // off.
        for (auto& part : energy->GetChildren())
            EXPECT_EQ(part->GetActiveSelf(), part->name.find("Damaged Sprite") != std::string::npos) << part->name;
    }
    // The weapon set was placed as far from the first set as the second energy set, 1.6 units, so
    // distance between the sets doesn't explain its survival.
    EXPECT_TRUE(weapon->GetComponent<CollectableObjectScript>()->IsIntact());
}

TEST_F(ShippedWorldTest, AShippedSmokeSourceKeepsPuffing)
{
    GameObject* smoke = Place(COMMON + "Effects/Smoke Effect 3", {0, 0});
    std::vector<int> shows(smoke->GetChildren().size(), 0);
    std::vector<bool> was(shows.size(), false);
    // 240 frames at 60 fps make four seconds.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        for (size_t i = 0; i < shows.size(); ++i) {
            bool is = smoke->GetChildren()[i]->GetActiveSelf();
            // Counts only changes from hidden to shown: off, on, on, off, on gives 2. A puff
            // already active after the first frame counts as one show.
            shows[i] += is && !was[i];
            was[i] = is;
        }
    }
    for (int n : shows) EXPECT_GE(n, 3);
}

TEST_F(ShippedWorldTest, TheLevelSceneBlowsTheWindOnALayerOfItsOwn)
{
    auto roots = engine::TemplateLoader::LoadScene(TANKRAID_CONTENT_DIR "/Scenes/1.json");
    // Points into an object owned by roots, which must therefore outlive it.
    const GameObject* wind = nullptr;
    for (auto& r : roots)
        if (r->name == "Wind") wind = r.get();
    ASSERT_NE(wind, nullptr);
    EXPECT_NE(wind->GetComponent<WindScript>(), nullptr);
    ASSERT_NE(wind->GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_TRUE(wind->GetComponent<engine::CircleCollider2D>()->isTrigger);
    ASSERT_NE(wind->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(wind->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Kinematic);

    engine::PhysicsLayers layers = engine::PhysicsLayers::Load();
    EXPECT_EQ(layers.LayerToName(wind->layer), "Wind");
    EXPECT_TRUE(layers.Collide(wind->layer, 0));
    // Shots would burst on it and the vehicle's sensors would take it for something.
    for (const char* other : {"Player", "Player Sensors", "Player Reverse", "Player Bullets", "Enemy Bullets", "Player Body"})
        EXPECT_FALSE(layers.Collide(wind->layer, layers.NameToLayer(other))) << other;
}

} // namespace
