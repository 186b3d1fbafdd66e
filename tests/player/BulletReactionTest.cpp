/*
 * Checks what a bullet does when it meets an object: whether it ends, which sounds and objects
 * follow, and what it costs the vehicle. The table-driven test hands a collider straight to
 * CheckTriggeredObject(), while some of the later tests let bullets fly and collide through
 * physics. Outcomes are read from the captured log, where sounds and absent templates leave lines,
 * and from the object tree, where copies appear. The log is therefore cleared once the scene is
 * built, and a bullet needs one frame before it may be struck.
 */
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "level/LevelGeneratorScript.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletScript.h"

namespace {

using Type = BulletScript::BulleTypeEnum;

// One row of the reaction table: the bullet and the name of what it strikes go in, the rest is
// expected. Where explodes is false the bullet must stay active and leave neither explosion nor
// remains.
struct ReactionCase {
    const char* struck;
    Type bullet;
    bool highAltitude;
    bool explodes;
    // Sounds (by prefix) and named objects the reaction produces, besides the explosion.
    std::vector<const char*> sounds;
    std::vector<const char*> spawns;
};

// GoogleTest prints a failed case through this operator; without it the parameter would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ReactionCase& c)
{
    return out << c.struck << " / bullet type " << static_cast<int>(c.bullet) << (c.highAltitude ? " high" : "");
}

class BulletReactionFixture : public PlayerFixture {
protected:
    // Build() can fail fatally, and a fatal failure in SetUp() keeps the test body from running
    // with a null player. Clearing the log last drops whatever the start of the scene wrote, so
    // later counts belong to the bullet alone.
    void SetUp() override
    {
        runtime->CreateGameObject("Level Generator")->AddComponent<LevelGeneratorScript>();
        Build();
        Frames(1);
        log.Clear();
    }
    // A ready bullet of the vehicle's magazine A, shown where it would fly.
    BulletScript* PlayerBullet()
    {
        engine::GameObject* bullet = runtime->Find("Player Magazine A")->GetChildren().front().get();
        bullet->SetActive(true);
        bullet->GetTransform().SetPosition({20, 20});
        return bullet->GetComponent<BulletScript>();
    }
    BulletScript* EnemyBullet()
    {
        const engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/_Characters/Bullets/Bullet Enemy A");
        engine::GameObject* bullet = runtime->Instantiate(*original, engine::Vector3{-20, 20, 0}, 0.0f);
        // Taken out of the physics simulation, the bullet reacts only to the direct call and not
        // to a contact of its own.
        bullet->GetComponent<engine::Rigidbody2D>()->simulated = false;
        return bullet->GetComponent<BulletScript>();
    }
    // Only the enemy type comes from the enemy template. A BulletDetector is a bullet of magazine
    // A with its type overwritten, so it still explodes as a player's bullet.
    BulletScript* MakeBullet(Type type)
    {
        BulletScript* bullet = type == Type::EnemyBullet ? EnemyBullet() : PlayerBullet();
        bullet->BulletType = type;
        // Its first frame finds the managers.
        Frames(1);
        return bullet;
    }
    // The vehicle's own collider serves for Player_Sprites, since a hit there must reach the
    // player. Any other name becomes a block at {40, 40}, away from the bullets at {20, 20} and
    // {-20, 20}, so nothing touches before the call.
    engine::Collider2D& Struck(const char* name)
    {
        if (std::string(name) == "Player_Sprites")
            return *Child("Player Down Container/Player_Sprites")->GetComponent<engine::Collider2D>();
        return *AddBlock(name, {40, 40}, {1, 1})->GetComponent<engine::Collider2D>();
    }
    size_t SoundsStartingWith(const std::string& prefix) const
    {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("Sound: " + prefix, 0) == 0) ++n;
        return n;
    }
    // Named objects made by the level generator: copies of their templates, or, where the
    // template is not in the content, the logged path that names them.
    size_t Spawned(const std::string& name) const
    {
        // Matched letter for letter against the start of a log line: if the logged message
        // changes, this text must change with it, or absent templates count as 0.
        static const std::string missing = "Nie moge instanciate prefabrykatu w sciezce : ";
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind(missing, 0) == 0 && line.text.find("/" + name) != std::string::npos) ++n;
        for (const auto& root : runtime->GetRoots())
            root->VisitSubtree(true, [&](const engine::GameObject& o) {
                // Both conditions are needed: the prefix allows for numbered variants, and the
                // "(Clone)" suffix leaves out scene objects that merely share the name.
                if (o.name.rfind(name, 0) == 0 && o.name.find("(Clone)") != std::string::npos) ++n;
                return true;
            });
        return n;
    }
};

// The parameter is added here and not in the fixture, so that BulletExplosionTest can share the
// fixture with plain TEST_F tests.
class BulletReactionTest : public BulletReactionFixture, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(BulletReactionTest, TheStruckObjectDecides)
{
    const ReactionCase& c = GetParam();
    BulletScript* bullet = MakeBullet(c.bullet);
    bullet->isHighAltitudeBullet = c.highAltitude;
    float health = player->playerHealth;
    bullet->CheckTriggeredObject(Struck(c.struck));

    // A spent bullet is deactivated and not destroyed, so it can still be asked after the hit.
    EXPECT_EQ(!bullet->GetGameObject().GetActiveSelf(), c.explodes);
    size_t sounds = 0;
    for (const char* prefix : c.sounds) {
        EXPECT_EQ(SoundsStartingWith(prefix), 1u) << prefix;
        ++sounds;
    }
    // The total must match as well, so a sound outside the list fails the case: {HIT, FLORA} asks
    // for one of each and two in all.
    EXPECT_EQ(SoundsStartingWith(""), sounds);
    for (const char* name : c.spawns) EXPECT_EQ(Spawned(name), 1u) << name;
    const char* explosion = c.bullet == Type::EnemyBullet ? "Explosion Bullet Enemy A" : "Explosion Bullet Player A";
    EXPECT_EQ(Spawned(explosion), c.explodes ? 1u : 0u);
    EXPECT_EQ(Spawned("Exp Remains"), c.explodes ? 1u : 0u);

    Frames(1);
    // Only the bullet's own 10 is expected here, because it stands at {-20, 20} and not at the
    // body; a bullet that flies into the vehicle costs 20.
    bool hurtsVehicle = c.bullet == Type::EnemyBullet && std::string(c.struck) == "Player_Sprites";
    EXPECT_FLOAT_EQ(player->playerHealth, hurtsVehicle ? health - 10.0f : health);
}

constexpr const char* HIT = "FX Object - Hit - ";
constexpr const char* WALL = "FX Wall - Broken - ";
constexpr const char* FLORA = "FX Flora - Hit - ";

// Rows for the same object show what decides. At "Platform Base Mini 1" an enemy bullet explodes
// when low and passes when high, a player's bullet explodes even when high, and a detector passes.
// At "Enemy Body" the enemy's own bullet passes while the other two types explode.
INSTANTIATE_TEST_SUITE_P(
    Reactions, BulletReactionTest,
    ::testing::Values(
        ReactionCase{"Energy Container 1", Type::EnemyBullet, false, true, {HIT}, {}},
        ReactionCase{"Energy Container 1", Type::PlayersBullet, false, true, {HIT}, {}},
        ReactionCase{"Energy Container 1", Type::BulletDetector, false, true, {HIT}, {}},
        ReactionCase{"Platform Base Mini 1", Type::EnemyBullet, false, true, {WALL}, {"Ruins Base"}},
        ReactionCase{"Platform Base Mini 1", Type::EnemyBullet, true, false, {}, {}},
        ReactionCase{"Platform Base Mini 1", Type::PlayersBullet, true, true, {WALL}, {"Ruins Base"}},
        ReactionCase{"Platform Base Mini 1", Type::BulletDetector, false, false, {}, {}},
        ReactionCase{"Enemy Body", Type::EnemyBullet, false, false, {}, {}},
        ReactionCase{"Enemy Body", Type::PlayersBullet, false, true, {HIT}, {}},
        ReactionCase{"Enemy Body", Type::BulletDetector, false, true, {HIT}, {}},
        ReactionCase{"EnemyObject B Red", Type::EnemyBullet, false, false, {}, {}},
        ReactionCase{"EnemyObject B Red", Type::PlayersBullet, false, true, {HIT}, {}},
        ReactionCase{"House Mini 4(Clone)", Type::EnemyBullet, false, true, {WALL}, {"Ruins Base"}},
        ReactionCase{"Bridge Deck", Type::PlayersBullet, false, true, {WALL}, {"Ruins Base"}},
        ReactionCase{"Building Remains 7", Type::BulletDetector, false, false, {}, {}},
        ReactionCase{"Container Wall 2", Type::PlayersBullet, false, true, {WALL}, {"Ruins Landscape", "Explosion Effect 2"}},
        ReactionCase{"Container Rock 1", Type::EnemyBullet, false, true, {WALL}, {"Ruins Landscape", "Explosion Effect 2"}},
        ReactionCase{"Container Rock 1", Type::BulletDetector, false, false, {}, {}},
        ReactionCase{"Bush 3", Type::PlayersBullet, false, true, {HIT, FLORA}, {}},
        ReactionCase{"Tree 2 Set", Type::EnemyBullet, false, true, {HIT, FLORA}, {}},
        ReactionCase{"Tree 2 Set", Type::BulletDetector, false, false, {}, {}},
        ReactionCase{"Player_Sprites", Type::EnemyBullet, false, true, {HIT}, {}},
        ReactionCase{"Player_Sprites", Type::PlayersBullet, false, true, {}, {}},
        ReactionCase{"Player_Sprites", Type::BulletDetector, false, true, {}, {}},
        ReactionCase{"Limit Wall 1", Type::EnemyBullet, false, true, {HIT}, {}},
        ReactionCase{"Limit Wall 1", Type::BulletDetector, false, true, {HIT}, {}}));

class BulletExplosionTest : public BulletReactionFixture {};

TEST_F(BulletExplosionTest, ThePlayersBulletExplodesAfterItsWeaponAndTheRemainsLieAmongTheDebris)
{
    float x = 0.0f;
    for (const char* magazine : {"Player Magazine B", "Player Magazine C", "Player Magazine D"}) {
        engine::GameObject* container = runtime->Find(magazine)->GetChildren().front().get();
        // Far apart, so that one bullet's explosion cannot set off the next bullet.
        container->GetTransform().SetPosition({x += 50.0f, 0.0f, 0.0f});
        container->SetActive(true);
        // These bullets do not come from MakeBullet(), so they need their own first frame before
        // the hit.
        Frames(1);
        container->GetComponent<BulletScript>()->CheckTriggeredObject(Struck("Rock 1"));
    }
    EXPECT_EQ(Spawned("Explosion Bullet Player B"), 1u);
    EXPECT_EQ(Spawned("Explosion Bullet Player C"), 1u);
    EXPECT_EQ(Spawned("Explosion Bullet Player D"), 1u);
    EXPECT_EQ(Spawned("Exp Remains"), 3u);
    // Among the debris: drawn in the debris' band of orders, 10 to 19.
    int remains = 0;
    for (const auto& root : runtime->GetRoots())
        root->VisitSubtree(true, [&](const engine::GameObject& o) {
            if (o.name.rfind("Exp Remains", 0) != 0) return true;
            const auto* sprite = o.GetComponentInChildren<engine::SpriteRenderer>(true);
            if (!sprite) return true;
            ++remains;
            EXPECT_GE(sprite->sortingOrder, 10) << o.name;
            EXPECT_LE(sprite->sortingOrder, 19) << o.name;
            return true;
        });
    // Spawned() also accepts a logged path, whereas this count takes only real objects with a
    // sprite. It proves that the range checks above ran three times.
    EXPECT_EQ(remains, 3);
}

TEST_F(BulletExplosionTest, AContainerOfNoKnownWeaponLogsAndStillEnds)
{
    BulletScript* bullet = MakeBullet(Type::PlayersBullet);
    // The object's name selects the explosion for a player's bullet. An unknown one costs only the
    // explosion: the error is logged, the remains still appear and the bullet still ends.
    bullet->GetGameObject().name = "Stray Shell";
    bullet->CheckTriggeredObject(Struck("Rock 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nie moge wywolac eksplozji tego nieznanego bullet type"));
    EXPECT_EQ(Spawned("Exp Remains"), 1u);
    EXPECT_FALSE(bullet->GetGameObject().GetActiveSelf());
}

TEST_F(BulletExplosionTest, AFiredBulletEndsOnTheWallItFliesInto)
{
    FaceAlongX();
    // The wall is 1.04 wide around x = 4, so its near face lies at 3.48; a bullet that stops short
    // of 4 has not passed through.
    AddBlock("Container Wall 1", {4.0f, 0.0f}, {1.04f, 6.0f});
    RunFor(0.6);
    player->FireIfRequested();
    engine::GameObject* bullet = runtime->Find("Player Magazine A")->GetChildren().front().get();
    ASSERT_TRUE(bullet->GetActiveSelf());
    RunFor(0.3);
    EXPECT_FALSE(bullet->GetActiveSelf());
    EXPECT_LT(bullet->GetTransform().GetPosition().x, 4.0f);
    EXPECT_EQ(SoundsStartingWith(WALL), 1u);
    EXPECT_EQ(Spawned("Ruins Landscape"), 1u);
}

// From the side the body's round collider sticks out past the hit box; the bullet must
// still strike the hit box and hurt the vehicle, and its explosion hurts it once more.
TEST_F(BulletExplosionTest, AnEnemyBulletFromAnySideHurtsTheVehicle)
{
    FaceAlongX();
    for (engine::Vector2 from : {engine::Vector2{0, -3}, engine::Vector2{-3, 0}, engine::Vector2{2, 2}}) {
        const engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/_Characters/Bullets/Bullet Enemy A");
        engine::GameObject* bullet = runtime->Instantiate(*original, engine::Vector3(Position() + from), 0.0f);
        // The negative factor turns the offset into a course towards the vehicle: from {0, -3} the
        // velocity is {0, 12}, which covers the 3 units in 0.25 seconds, well within the 0.5 run
        // below.
        bullet->GetComponent<engine::Rigidbody2D>()->velocity = from.Normalized() * -12.0f;
        // Read anew for each bullet, because the damage adds up over the three hits.
        float health = player->playerHealth;
        RunFor(0.5);
        EXPECT_FALSE(bullet->GetActiveSelf()) << from.x << ", " << from.y;
        // The bullet's own −10, then −10 more as its explosion meets the body.
        EXPECT_FLOAT_EQ(player->playerHealth, health - 20.0f) << from.x << ", " << from.y;
    }
}

TEST_F(BulletExplosionTest, ADestructionPowerFromDataIsKeptWithinItsRange)
{
    const engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/_Characters/Bullets/Bullet C");
    auto copy = engine::Runtime::CloneTree(*original);
    // The value is set on a detached copy, so the template stays as it was and 400 is already
    // there when the runtime takes the object in. AddRoots() alone must bring it down to 100, as
    // no frame runs before the check.
    copy->GetComponent<BulletScript>()->destructionPowerOfBullet = 400.0f;
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    roots.push_back(std::move(copy));
    auto* bullet = runtime->AddRoots(std::move(roots)).front()->GetComponent<BulletScript>();
    EXPECT_FLOAT_EQ(bullet->destructionPowerOfBullet, 100.0f);
}

} // namespace
