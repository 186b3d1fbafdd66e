#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TemplateSceneFixture.h"
#include "TemplateTree.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"

// The templates in play: explosions that reach what they should for as long as they
// should, sensors that keep their contacts to themselves, animations that bloom, fade,
// return and sway in step.
namespace {

const std::string C = "Prefabs/_Scene Elements/_Common/";

// Names of what touched its object, by kind of contact.
class ContactProbe final : public engine::Component {
public:
    std::vector<std::string> collisions, triggers;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { collisions.push_back(c.gameObject->name); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { triggers.push_back(other.GetGameObject().name); }
    bool Touched(const std::vector<std::string>& names, std::string_view word) const
    {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return tree::Contains(n, word); });
    }
};

engine::GameObject* Part(engine::GameObject* root, const std::string& path)
{
    engine::Transform* t = root->GetTransform().Find(path);
    if (!t) throw std::runtime_error("no " + path + " in " + root->name);
    return &t->GetGameObject();
}

class TemplateBehaviourTest : public TemplateSceneFixture {
protected:
    ContactProbe* Probe(engine::GameObject* root, const std::string& path)
    {
        return Part(root, path)->AddComponent<ContactProbe>();
    }
};

TEST_F(TemplateBehaviourTest, ObjectExplosionStrikesWhatIsInReachOnce)
{
    auto* energy = Probe(Place(C + "Collectable Objects/Energy Set/Energy Set 1", {0.6f, 0, 0}), "Energy 1");
    auto* far = Probe(Place(C + "Collectable Objects/Weapon Set/Weapon Set 1", {4, 0, 0}), "Weapon A");
    auto* enemy = Probe(Place("Prefabs/_Characters/Enemies/A/Movable/Enemy Container MA1", {-1, 0.5f, 0}), "Enemy Body");
    engine::GameObject* blast = Place(C + "Explosion/Object/Explosion Object Energy", {0, 0, 0}, 40);
    Frames(6);
    EXPECT_TRUE(energy->Touched(energy->collisions, "Explosion Object Energy"));
    EXPECT_TRUE(enemy->Touched(enemy->collisions, "Explosion Object Energy"));
    EXPECT_TRUE(far->collisions.empty());
    // The blast is over long before the copy is removed; it stands in nobody's way.
    Frames(15);
    EXPECT_FALSE(Part(blast, "Explosion Object Energy Blast")->GetActiveSelf());
    EXPECT_FALSE(Part(blast, "Explossion Sound Indicator")->GetActiveSelf());
    auto* late = Probe(Place(C + "Collectable Objects/Energy Set/Energy Set 2", {-0.5f, -0.5f, 0}), "Energy 2");
    Frames(6);
    EXPECT_TRUE(late->collisions.empty());
}

// With the shipped collision table: the sight range sees the vehicle's hit box and nothing
// else (walls stop the rays, not the sight), and what it sees does not reach the enemy's
// body (which does meet its own sensors, as its own sound indicator), while the body feels
// the mud it stands in.
TEST_F(TemplateBehaviourTest, EnemySensorsKeepTheirContactsToThemselves)
{
    engine::GameObject* enemy = Place("Prefabs/_Characters/Enemies/C/Unmovable/Enemy Container UC2", {0, 0, 0});
    auto* body = Probe(enemy, "Enemy Body");
    auto* sight = Probe(enemy, "Enemy Body/Enemy Sight Range");
    Place("Prefabs/_Scene Elements/_Landscapes/C/Walls Set/Wall Set", {3, 0, 0});
    engine::GameObject* hitBox = runtime->CreateGameObject("Player_Sprites");
    hitBox->layer = 8;
    hitBox->tag = "Player";
    hitBox->GetTransform().SetPosition({0, -4});
    hitBox->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    // Unseen, an enemy keeps its sight off; here it plays without a camera. Its sight opens
    // a second after the start. It needs a bullet to be whole.
    runtime->CreateGameObject("Bullet", &runtime->CreateGameObject("Enemy Magazine A")->GetTransform());
    Frames(1);
    Part(enemy, "Enemy Body")->GetComponent<EnemyBodyScript>()->SetEnemyParametersToActivePlay();
    Frames(64);
    EXPECT_FALSE(sight->Touched(sight->triggers, "Container Wall"));
    EXPECT_TRUE(sight->Touched(sight->triggers, "Player_Sprites"));
    EXPECT_FALSE(body->Touched(body->triggers, "Container Wall"));
    EXPECT_FALSE(body->Touched(body->triggers, "Player_Sprites"));
    Place("Prefabs/_Scene Elements/_Landscapes/A/Mud Set/A Mud Set 3", {0, 0, 0});
    Frames(4);
    EXPECT_TRUE(body->Touched(body->triggers, "Mud"));
    EXPECT_FALSE(sight->Touched(sight->triggers, "Mud"));
}

TEST_F(TemplateBehaviourTest, ExplosionBloomsAndFades)
{
    engine::GameObject* e = Place(C + "Explosion/Bullet/Explosion Bullet Player C", {0, 0, 0});
    auto* sprite = Part(e, "Explosion Sprite")->GetComponent<engine::SpriteRenderer>();
    Frames(2);
    std::string first = sprite->sprite.path;
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    Frames(15);
    EXPECT_NE(sprite->sprite.path, first);
    Frames(30);
    EXPECT_LT(sprite->color.a, 0.05f);
}

TEST_F(TemplateBehaviourTest, AwardComesBackForItsEnd)
{
    engine::GameObject* award = Place(C + "Collectable Objects/Award/Award", {0, 0, 0});
    Frames(2);
    // A pickup makes its children transparent before it asks for the end.
    for (auto& child : award->GetChildren())
        child->GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0};
    award->GetComponent<engine::Animator>()->Play("Award_End_Animation");
    Frames(2);
    EXPECT_FLOAT_EQ(Part(award, "Award Sprite")->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(Part(award, "Shadow")->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_TRUE(tree::Contains(Part(award, "Award Sprite")->GetComponent<engine::SpriteRenderer>()->sprite.path,
                               "Award End"));
}

TEST_F(TemplateBehaviourTest, TreeCrownAndShadowSwayInStep)
{
    engine::GameObject* t = Place("Prefabs/_Scene Elements/_Landscapes/B/Flora/Tree/Tree Set 3 Variant", {0, 0, 0});
    auto frame = [&](const char* part) {
        std::string p = Part(t, part)->GetComponent<engine::SpriteRenderer>()->sprite.path;
        return p.substr(p.rfind('/') + 1);
    };
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Frames(7);
        EXPECT_EQ(frame("Tree Main/Tree Core"), frame("Tree Shadow/Tree Shadow Core"));
        seen.push_back(frame("Tree Main/Tree Core"));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 3);
}

} // namespace
