/*
 * Checks the scenery that moves by itself: plants that sway and shake when touched, the wind
 * crossing the vehicle, smoke puffs taking turns, animations and guides steered by animation
 * events, and a turning wheel. Small helpers build plants and effects as detached trees of
 * objects, which Add hands to the runtime; simpler objects are created in it directly. The tests
 * then run frames and read animator speeds and phases, turns, mirroring or active states. Several
 * of them stop game time while real time goes on, because some effects must halt in a pause and
 * others must not.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "input/JoistickScript.h"
#include "platform/physics/BoxCollider2D.h"
#include "world/AnimationsEventsScript.h"
#include "world/BushScript.h"
#include "world/EffectsScript.h"
#include "world/FortuneWheelScript.h"
#include "world/TreeScript.h"
#include "world/WindScript.h"

namespace {

using engine::GameObject;
using Tree = std::unique_ptr<GameObject>;

// Each child is moved into the new node, which owns it from then on. Nothing is in the runtime
// yet, so components and references can be set before the tree goes there through Add.
Tree Node(const std::string& name, std::vector<Tree> children = {})
{
    auto node = std::make_unique<GameObject>(name);
    for (Tree& child : children) node->AddDetachedChild(std::move(child));
    return node;
}

engine::Animator* Swaying(GameObject& object)
{
    auto* animator = object.AddComponent<engine::Animator>();
    animator->controller.path = "Animations/Sway";
    return animator;
}

GameObject* Part(GameObject* root, const char* path) { return &root->GetTransform().Find(path)->GetGameObject(); }

class SceneryTest : public WorldFixture {
protected:
    // Ownership passes to the runtime, which takes a list of roots, so the single one goes in as a
    // vector and comes back as its front. AddTree and AddBush return component pointers taken
    // before this call; moving a unique_ptr leaves the object itself in place.
    GameObject* Add(Tree root, engine::Vector2 position)
    {
        root->GetTransform().SetPosition(position);
        std::vector<Tree> roots;
        roots.push_back(std::move(root));
        return runtime->AddRoots(std::move(roots)).front();
    }
    // A tree as the flora templates make it: a solid trunk, the crown and the shadow each
    // on an animator, and besides the turned parts one ("Leaves") that keeps its turn.
    TreeScript* AddTree(engine::Vector2 position)
    {
        Tree root = Node("Tree Set 1 Variant(Clone)");
        Tree main = Node("Tree Main", Children({"Tree Bottom Sprite", "Tree Core", "Leaves"}));
        Tree shadow = Node("Tree Shadow", Children({"Tree Shadow Core", "Leaves"}));
        Swaying(*main);
        Swaying(*shadow);
        root->AddComponent<engine::CircleCollider2D>()->radius = 0.22f;
        auto* tree = root->AddComponent<TreeScript>();
        // The references have to be set before the moves below, which leave both pointers empty.
        tree->treeMain = main.get();
        tree->treeShadow = shadow.get();
        root->AddDetachedChild(std::move(main));
        root->AddDetachedChild(std::move(shadow));
        Add(std::move(root), position);
        return tree;
    }
    BushScript* AddBush(engine::Vector2 position)
    {
        Tree root = Node("Bush Set 2 Variant(Clone)", Children({"Bush Background", "Bush Main"}));
        root->AddComponent<engine::CircleCollider2D>()->radius = 0.38f;
        Swaying(*root);
        auto* bush = root->AddComponent<BushScript>();
        // Child 0 is the background and child 1 the main part, in the order of the names given
        // above.
        bush->bushBackground = &root->GetTransform().GetChild(0)->GetGameObject();
        bush->bushMain = &root->GetTransform().GetChild(1)->GetGameObject();
        Add(std::move(root), position);
        return bush;
    }
    // Needed because an initializer list can only be copied from, which a unique_ptr does not
    // allow; the nodes are therefore moved into a vector one by one.
    static std::vector<Tree> Children(std::initializer_list<const char*> names)
    {
        std::vector<Tree> out;
        for (const char* n : names) out.push_back(Node(n));
        return out;
    }
    // Something that touches plants: a trigger (the vehicle's hit box, the wind) or a solid
    // blast, on a body that moves.
    GameObject* Toucher(const std::string& name, bool isTrigger, engine::Vector2 position)
    {
        GameObject* o = runtime->CreateGameObject(name);
        o->GetTransform().SetPosition(position);
        // Kinematic, so that neither forces nor contacts move it from where a test puts it.
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = isTrigger;
        return o;
    }
    static bool IsMirrored(const GameObject* o) { return o->GetTransform().GetLocalScale().x < 0.0f; }
    // Measures real time, so it also ends at a time scale of 0, where a wait for game time would
    // hang. The 1e-9 keeps a rounding error in the clock from costing an extra frame. With zero or
    // negative seconds no frame runs.
    void RunRealtime(double seconds)
    {
        double end = engine::Time::RealtimeSinceStartup() + seconds - 1e-9;
        while (engine::Time::RealtimeSinceStartup() < end) runtime->Frame();
    }
};

// ---------------------------------------------------------------- vegetation

TEST_F(SceneryTest, TreesSwayOutOfStepWithTheirShadowsAndDifferInTurnAndMirror)
{
    std::vector<TreeScript*> trees;
    for (int i = 0; i < 8; ++i) trees.push_back(AddTree({3.0f * i, 0}));
    Frames(1);
    std::set<int> phases, turns;
    int mirrored = 0;
    for (TreeScript* tree : trees) {
        GameObject* root = &tree->GetGameObject();
        const float phase = tree->treeMainAnimator->GetNormalizedTime();
        // A tree and its own shadow share one phase; it is the trees that must differ from each
        // other.
        EXPECT_FLOAT_EQ(tree->treeShadowAnimator->GetNormalizedTime(), phase);
        // Counted in hundredths of a cycle, so that 0.374 becomes 37 and nearly equal phases count
        // as one.
        phases.insert(int(phase * 100));
        const float turn = Part(root, "Tree Main/Tree Core")->GetTransform().GetLocalRotation();
        EXPECT_FLOAT_EQ(Part(root, "Tree Main/Tree Bottom Sprite")->GetTransform().GetLocalRotation(), turn);
        EXPECT_FLOAT_EQ(Part(root, "Tree Shadow/Tree Shadow Core")->GetTransform().GetLocalRotation(), turn);
        EXPECT_FLOAT_EQ(Part(root, "Tree Main/Leaves")->GetTransform().GetLocalRotation(), 0.0f);
        turns.insert(int(turn));
        mirrored += IsMirrored(root);
    }
    // The values vary from tree to tree, so the limits are loose: five different ones among eight
    // trees are enough, and at least one tree must be mirrored and one not.
    EXPECT_GT(phases.size(), 4u);
    EXPECT_GT(turns.size(), 4u);
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 8);
}

TEST_F(SceneryTest, BushesMirrorTheirPartsIndependently)
{
    std::vector<BushScript*> bushes;
    for (int i = 0; i < 12; ++i) bushes.push_back(AddBush({3.0f * i, 0}));
    Frames(1);
    // Main part and background, mirrored or not, make 2 x 2 = 4 looks. If both parts were flipped
    // together, only two of them could turn up.
    std::set<std::pair<bool, bool>> looks;
    std::set<int> phases;
    for (BushScript* bush : bushes) {
        looks.insert({IsMirrored(bush->bushMain.Get()), IsMirrored(bush->bushBackground.Get())});
        phases.insert(int(bush->bushMainAnimator->GetNormalizedTime() * 100));
        // A tree is mirrored at its root, a bush only in its parts.
        EXPECT_FALSE(IsMirrored(&bush->GetGameObject()));
    }
    EXPECT_EQ(looks.size(), 4u);
    EXPECT_GT(phases.size(), 6u);
}

struct ShakeCase {
    const char* toucher;
    bool isTrigger;
    bool shakes;
};
std::ostream& operator<<(std::ostream& out, const ShakeCase& c) { return out << c.toucher; }

class ShakeTest : public SceneryTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, WhatTouchesAPlantShakesIt)
{
    const ShakeCase& c = GetParam();
    TreeScript* tree = AddTree({0, 0});
    BushScript* bush = AddBush({1.2f, 0});
    // Midway between the two plants, so one body touches both: its box must reach left past x =
    // 0.22, the edge of the trunk, and right past 1.2 - 0.38 = 0.82, the edge of the bush.
    Toucher(c.toucher, c.isTrigger, {0.6f, 0});
    Frames(3);
    // A shake is read from the animator's speed: 7 for a tree and its shadow, 9 for a bush, 1 at
    // rest.
    EXPECT_FLOAT_EQ(tree->treeMainAnimator->speed, c.shakes ? 7.0f : 1.0f);
    EXPECT_FLOAT_EQ(tree->treeShadowAnimator->speed, c.shakes ? 7.0f : 1.0f);
    EXPECT_FLOAT_EQ(bush->bushMainAnimator->speed, c.shakes ? 9.0f : 1.0f);
}

// Touching is not enough, and neither is being a trigger or solid: each kind occurs once among the
// touchers that leave the plants at rest, and also among those that shake them.
INSTANTIATE_TEST_SUITE_P(Touchers, ShakeTest,
                         ::testing::Values(ShakeCase{"Player_Sprites", true, true}, ShakeCase{"Wind", true, true},
                                           ShakeCase{"Enemy Body", false, true},
                                           ShakeCase{"Explosion Object Energy Blast", false, true},
                                           ShakeCase{"Bullet A 03", true, false}, ShakeCase{"Player Body", false, false}));

// The first touch's timer ends the shake, 1.2 s of real time later, though the game is
// paused and a second touch came in between.
TEST_F(SceneryTest, AShakeRunsItsRealTimeThroughAPause)
{
    TreeScript* tree = AddTree({0, 0});
    // Starts 5 units away, out of reach, so that the moment of the first touch is up to the test.
    GameObject* toucher = Toucher("Player_Sprites", true, {5, 0});
    Frames(1);
    toucher->GetTransform().SetPosition({0, 0});
    for (int frame = 0; tree->treeMainAnimator->speed == 1.0f; ++frame) {
        ASSERT_LT(frame, 120) << "the touched tree did not start to sway";
        Frames(1);
    }
    const double touched = engine::Time::RealtimeSinceStartup();
    toucher->GetTransform().SetPosition({5, 0});
    RunRealtime(0.4);
    // The second touch, about 0.4 s after the first. Had it restarted the timer, the shake would
    // last until about 1.6 s and the last checks would fail.
    toucher->GetTransform().SetPosition({0, 0});
    RunRealtime(0.2);
    engine::Time::SetTimeScale(0.0f);
    // The time since the first touch is taken off, so this ends 1.15 s after it, just before the
    // shake's end; the 0.1 s that follow lead to 1.25 s, just past it.
    RunRealtime(1.15 - (engine::Time::RealtimeSinceStartup() - touched));
    EXPECT_FLOAT_EQ(tree->treeMainAnimator->speed, 7.0f);
    RunRealtime(0.1);
    EXPECT_FLOAT_EQ(tree->treeMainAnimator->speed, 1.0f);
    EXPECT_FLOAT_EQ(tree->treeShadowAnimator->speed, 1.0f);
}

// ---------------------------------------------------------------- wind

TEST_F(SceneryTest, TheWindCrossesTheVehicleAndBackAndShakesWhatItMeets)
{
    GameObject* tank = runtime->CreateGameObject("Player Body");
    tank->tag = "Player";
    tank->GetTransform().SetPosition({5, 3});
    // On the line the wind follows at y = 3, so the gust has to sweep over it.
    TreeScript* tree = AddTree({0, 3});
    GameObject* wind = runtime->CreateGameObject("Wind");
    wind->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* gust = wind->AddComponent<engine::CircleCollider2D>();
    gust->radius = 1.5f;
    gust->isTrigger = true;
    auto* script = wind->AddComponent<WindScript>();
    // The first frame has no frame time: the wind turns back towards the near side in the second.
    Frames(2);
    EXPECT_GE(script->GetWindDelay(), 20.0f);
    EXPECT_LE(script->GetWindDelay(), 30.0f);
    // Placed at the near side, then heading there at once.
    EXPECT_NEAR(wind->GetTransform().GetPosition().x, -5.0f, 0.05f);
    // The offset is counted from the tank at x = 5: -10 gives the near side at -5, and +10 the far
    // side at 15, where the wind must stand in the end.
    EXPECT_FLOAT_EQ(script->GetWindOffsetX(), -10.0f);

    auto position = [&] { return engine::Vector2(wind->GetTransform().GetPosition()); };
    engine::Vector2 last = position();
    double turnedAt = -1.0;
    float fastest = 0.0f, maxSpeed = 1.0f;
    // Time enough for the longest delay and the crossing: 30 s, then 20 units at 2 a second, make
    // 40 s. The frame limit is twice the 2700 frames expected.
    for (int frame = 0; engine::Time::GameTime() < 45.0; ++frame) {
        ASSERT_LT(frame, 45 * 60 * 2) << "game time stood still";
        Frames(1);
        engine::Vector2 now = position();
        fastest = std::max(fastest, engine::Vector2::Distance(now, last));
        // Keeps only the first move to the right; the small margin stops rounding from passing for
        // one.
        if (turnedAt < 0.0 && now.x > last.x + 1e-4f) turnedAt = engine::Time::GameTime();
        // The shake is long over when the loop ends, so the highest speed is kept, not the last.
        maxSpeed = std::max(maxSpeed, tree->treeMainAnimator->speed);
        last = now;
    }
    // The distance covered in one frame: 2 units a second are 2/60, about 0.033.
    EXPECT_LE(fastest, 2.0f / 60.0f + 1e-4f);
    EXPECT_GE(turnedAt, 20.0);
    EXPECT_LE(turnedAt, 30.1);
    EXPECT_NEAR(last.x, 15.0f, 1e-3f);
    EXPECT_NEAR(last.y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(maxSpeed, 7.0f);
}

// ---------------------------------------------------------------- effects

TEST_F(SceneryTest, AnEffectGroupShowsItsPuffsInTurnAndKeepsCycling)
{
    Tree root = Node("Smoke Effect 3(Clone)", Children({"Smoke Puff 1", "Smoke Puff 2", "Smoke Puff 3"}));
    for (auto& puff : root->GetChildren()) {
        puff->AddComponent<engine::Animator>()->controller.path = "Animations/Puff";
        puff->AddComponent<AnimationsEventsScript>();
    }
    root->AddComponent<EffectsScript>();
    GameObject* group = Add(std::move(root), {0, 0});
    // The puffs are hidden as soon as the group is in the runtime, before any frame has run.
    for (auto& puff : group->GetChildren()) EXPECT_FALSE(puff->GetActiveSelf());

    // When each puff is shown, frame by frame.
    std::vector<std::vector<double>> shown(3);
    // Remembers the previous frame, so that only the change from hidden to shown is noted and a
    // puff that stays on screen counts once.
    std::vector<bool> was(3, false);
    for (int frame = 1; engine::Time::GameTime() < 2.0; ++frame) {
        Frames(1);
        for (size_t i = 0; i < 3; ++i) {
            bool is = group->GetChildren()[i]->GetActiveSelf();
            if (is && !was[i]) shown[i].push_back(engine::Time::GameTime());
            was[i] = is;
        }
        if (frame == 1) {
            EXPECT_EQ(shown[0].size() + shown[1].size() + shown[2].size(), 1u);
        }
    }
    ASSERT_FALSE(shown[0].empty());
    ASSERT_GE(shown[1].size(), 1u);
    ASSERT_GE(shown[2].size(), 1u);
    // At 60 frames a second only a gap of seven frames, about 0.117 s, lies between the limits:
    // six make 0.1 s and eight 0.133 s.
    EXPECT_GT(shown[1][0] - shown[0][0], 0.1);
    EXPECT_LT(shown[1][0] - shown[0][0], 0.12);
    EXPECT_GT(shown[2][0] - shown[1][0], 0.1);
    // All three stay until the first hides itself at the end of its half-second clip; then
    // it comes back within one more pace.
    ASSERT_GE(shown[0].size(), 3u);
    EXPECT_GT(shown[0][1] - shown[0][0], 0.5);
    EXPECT_LT(shown[0][1] - shown[0][0], 0.5 + 0.12 + 1e-6);
}

// ---------------------------------------------------------------- animation events

struct ExplosionCase {
    const char* name;
    const char* state;
    // Whether the script must log its error; the animator then stays in its start state.
    bool isError;
};
std::ostream& operator<<(std::ostream& out, const ExplosionCase& c) { return out << c.name; }

class ExplosionAnimationTest : public SceneryTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionAnimationTest, TheNameChoosesTheAnimation)
{
    const ExplosionCase& c = GetParam();
    GameObject* explosion = runtime->CreateGameObject(c.name);
    auto* animator = explosion->AddComponent<engine::Animator>();
    animator->controller.path = "Animations/Bullet Explosions";
    explosion->AddComponent<AnimationsEventsScript>()->objectType = AnimationsEventsScript::objectTypeEnum::Explossion;
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), c.state);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Nie moge wywolac animacji zadanej animacji eksplozji"), c.isError);
}

// The expected state is the object's name without "(Clone)" and with "_Animation" added. The
// energy explosion has no such state among these animations, so it is the case with the error.
INSTANTIATE_TEST_SUITE_P(
    Names, ExplosionAnimationTest,
    ::testing::Values(ExplosionCase{"Explosion Bullet Enemy A(Clone)", "Explosion Bullet Enemy A_Animation", false},
                      ExplosionCase{"Explosion Bullet Player A(Clone)", "Explosion Bullet Player A_Animation", false},
                      ExplosionCase{"Explosion Bullet Player D(Clone)", "Explosion Bullet Player D_Animation", false},
                      ExplosionCase{"Explosion Object Energy(Clone)", "Explosion_Start_Animation", true}));

TEST_F(SceneryTest, OnlyAnExplosionChoosesItsAnimation)
{
    GameObject* effect = runtime->CreateGameObject("Explosion Bullet Player C(Clone)");
    auto* animator = effect->AddComponent<engine::Animator>();
    animator->controller.path = "Animations/Bullet Explosions";
    // The objectType keeps its default. Although the name would fit an animation, the script must
    // neither play it nor complain.
    effect->AddComponent<AnimationsEventsScript>();
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Explosion_Start_Animation");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Nie moge wywolac animacji zadanej animacji eksplozji"));
}

struct HidingCase {
    AnimationsEventsScript::objectTypeEnum type;
    bool joystickUsed;
    bool hides;
};
std::ostream& operator<<(std::ostream& out, const HidingCase& c)
{
    return out << "type " << int(c.type) << (c.joystickUsed ? ", joystick used" : "");
}

class GuideHidingTest : public SceneryTest, public ::testing::WithParamInterface<HidingCase> {};

TEST_P(GuideHidingTest, AGuideOfTheVehicleEndsOnceTheJoystickWasUsed)
{
    const HidingCase& c = GetParam();
    auto* joystick = runtime->CreateGameObject("Joystick")->AddComponent<JoistickScript>();
    // Disabled, so that no update of the joystick itself changes the flag set below.
    joystick->SetEnabled(false);
    joystick->wasJoystickActiveInLastFrame = c.joystickUsed;
    GameObject* guide = runtime->CreateGameObject("Guide Move Animation");
    auto* events = guide->AddComponent<AnimationsEventsScript>();
    events->objectType = c.type;
    Frames(1);
    // Called by its name as text, so a renamed method would show only here and not when compiling.
    EXPECT_TRUE(events->InvokeOperation("SetMeInactiveBasedOnObjectType"));
    EXPECT_EQ(guide->GetActiveSelf(), !c.hides);
}

// Both conditions are needed: the Player type stays while the joystick is unused, and the other
// types stay although it was used.
INSTANTIATE_TEST_SUITE_P(Types, GuideHidingTest,
                         ::testing::Values(HidingCase{AnimationsEventsScript::objectTypeEnum::Player, true, true},
                                           HidingCase{AnimationsEventsScript::objectTypeEnum::Player, false, false},
                                           HidingCase{AnimationsEventsScript::objectTypeEnum::CollectableObject, true, false},
                                           HidingCase{AnimationsEventsScript::objectTypeEnum::Explossion, true, false}));

TEST_F(SceneryTest, EventsHitSoundHideAndRemove)
{
    GameObject* effect = runtime->CreateGameObject("Collected Effect 1(Clone)");
    auto* events = effect->AddComponent<AnimationsEventsScript>();
    // Emptied first, so that the sound's line must be the only one.
    log.Clear();
    events->AnimationSoundHit();
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front().text;
    const std::string prefix = "Sound: FX Object - Hit - ";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the prefix. The rest must be a number from 1 to 8, as the sound is one of
    // several.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int number = std::stoi(line.substr(prefix.size()));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 8);

    events->SetMeInactive();
    EXPECT_FALSE(effect->GetActiveSelf());
    engine::Ref<GameObject> ref = effect;
    // The object is already inactive here and must still be gone a frame later.
    events->DestroyMe();
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneryTest, TheFortuneWheelTurnsInGameTimeOnly)
{
    GameObject* wheel = runtime->CreateGameObject("Fortune Wheel");
    wheel->AddComponent<FortuneWheelScript>();
    Frames(1);
    // Read after one frame, so that the script has started. From here 60 frames, one second, turn
    // the wheel by 50, about 0.83 a frame; the 60 frames at time scale 0 must add nothing.
    const float start = wheel->GetTransform().GetRotation();
    Frames(60);
    EXPECT_NEAR(wheel->GetTransform().GetRotation() - start, 50.0f, 0.01f);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(wheel->GetTransform().GetRotation() - start, 50.0f, 0.01f);
}

} // namespace
