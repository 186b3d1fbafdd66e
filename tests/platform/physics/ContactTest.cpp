/*
 * Drives pairs of colliders into, through and out of each other and checks which contact callbacks
 * reach each side, in what order and with what data. The tests build objects with the fixture's
 * helpers, hang a ContactJournal on each side, advance with Steps and then read the journal
 * entries, whose text holds the kind, the other object and the step number. One parameterized
 * scenario runs over many body and trigger combinations; the remaining tests cover contact data,
 * child colliders, objects that vanish, disabled listeners and delivery order. Creation order
 * matters here, since pairs are expected to be delivered oldest collider first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

using Type = RigidbodyType2D;

// One contact's callbacks: an enter, a stay on every following step, an exit; at least
// `minStays` stays.
void ExpectOneContact(const ContactJournal& j, const std::string& family, const std::string& other, int minStays)
{
    // The two extra entries are the enter and the exit. A fatal failure returns from this helper
    // only, before front() is called on an empty list; the calling test carries on.
    ASSERT_GE(j.entries.size(), static_cast<size_t>(minStays + 2)) << ::testing::PrintToString(j.entries);
    // The step number follows the last '@', so an '@' inside an object name would do no harm.
    size_t at = j.entries.front().rfind('@');
    int64_t first = std::stoll(j.entries.front().substr(at + 1));
    for (size_t i = 0; i < j.entries.size(); ++i) {
        // With a first entry at step 7, the list must read Enter@7, Stay@8, Stay@9 and so on up to
        // Exit. Each index adds exactly one step, so a skipped, doubled or late callback makes an
        // entry differ.
        const char* kind = i == 0 ? "Enter" : (i + 1 == j.entries.size() ? "Exit" : "Stay");
        EXPECT_EQ(j.entries[i], family + kind + ":" + other + "@" + std::to_string(first + static_cast<int64_t>(i)));
    }
}

struct PairCase {
    const char* name;
    std::optional<Type> mover; // moved by velocity when dynamic or kinematic, else by its transform
    bool moverTrigger;
    // Empty means the object has a collider but no Rigidbody2D, which is a different case from a
    // Static body.
    std::optional<Type> target;
    bool targetTrigger;
};

class ContactPairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairTest, EntersStaysEveryStepAndExitsOnceOnBothSides)
{
    const PairCase& c = GetParam();
    // The mover spans -3 to -2 and the target -0.5 to 0.5, so they start 1.5 units apart and the
    // enter falls inside the loop.
    GameObject* mover = Box("Mover", {-2.5f, 0.0f}, {1.0f, 1.0f}, c.moverTrigger);
    GameObject* target = Box("Target", {0.0f, 0.0f}, {1.0f, 1.0f}, c.targetTrigger);
    if (c.target) Body(target, *c.target);
    ContactJournal* moverJournal = Journal(mover);
    ContactJournal* targetJournal = Journal(target);
    bool byVelocity = c.mover && *c.mover != Type::Static;
    if (c.mover) Body(mover, *c.mover);
    // Five units a second is 0.1 units per 0.02 second step, the same pace as the Translate calls
    // below, so both ways of moving cover the same ground.
    if (byVelocity) mover->GetComponent<Rigidbody2D>()->velocity = {5.0f, 0.0f};

    // Eighty steps of 0.1 take an unhindered mover from -2.5 to 5.5. It overlaps the target while
    // its centre is between -1 and 1, about 20 steps, which leaves ample room for the five stays
    // asked for.
    for (int i = 0; i < 80; ++i) {
        if (!byVelocity) mover->GetTransform().Translate({0.1f, 0.0f});
        Steps(1);
    }
    // Whatever is still touching (a blocked or pushed body) is taken away.
    mover->GetTransform().SetPosition({100.0f, 100.0f});
    // Gives the exit of a pair that was still touching time to arrive. A pair that had already
    // parted must add nothing here, or its exit would no longer be the single last entry.
    Steps(3);

    // One trigger on either side is enough to turn the whole pair into trigger callbacks, for both
    // objects.
    std::string family = c.moverTrigger || c.targetTrigger ? "Trigger" : "Collision";
    ExpectOneContact(*moverJournal, family, "Target", 5);
    ExpectOneContact(*targetJournal, family, "Mover", 5);
    EXPECT_EQ(moverJournal->entries.size(), targetJournal->entries.size());
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    BodyTypes, ContactPairTest,
    ::testing::Values(PairCase{"DynamicIntoStaticCollider", Type::Dynamic, false, std::nullopt, false},
                      PairCase{"DynamicPushingDynamic", Type::Dynamic, false, Type::Dynamic, false},
                      PairCase{"KinematicThroughStaticCollider", Type::Kinematic, false, std::nullopt, false},
                      PairCase{"KinematicThroughStaticBody", Type::Kinematic, false, Type::Static, false},
                      PairCase{"KinematicThroughKinematic", Type::Kinematic, false, Type::Kinematic, false},
                      PairCase{"MovedColliderThroughStaticCollider", std::nullopt, false, std::nullopt, false},
                      PairCase{"MovedStaticBodyThroughStaticCollider", Type::Static, false, std::nullopt, false},
                      PairCase{"MovedColliderThroughRestingDynamicTrigger", std::nullopt, false, Type::Dynamic, true},
                      PairCase{"TriggerThroughTriggerWithoutBodies", std::nullopt, true, std::nullopt, true},
                      PairCase{"KinematicTriggerThroughStaticTrigger", Type::Kinematic, true, std::nullopt, true},
                      PairCase{"DynamicTriggerThroughStaticCollider", Type::Dynamic, true, std::nullopt, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, CollisionDescribesTheOtherSideAndPointsEachNormalAtItsReceiver)
{
    // The wall's left face is at x = -0.5. The tank is one unit wide, so it touches when its
    // centre reaches -1, after about ten steps of 0.1.
    GameObject* wall = Box("Wall", {0.0f, 0.0f}, {1.0f, 4.0f});
    GameObject* tank = Box("Tank", {-2.0f, 0.0f});
    Rigidbody2D* rb = Body(tank, Type::Dynamic);
    // Keeps the tank's front face parallel to the wall, so the normal and the contact point can be
    // compared with fixed numbers.
    rb->freezeRotation = true;
    rb->velocity = {5.0f, 0.0f};
    ContactJournal* tankJournal = Journal(tank);
    ContactJournal* wallJournal = Journal(wall);
    // The checks run inside the callback, on the collision as it was delivered; a later stay or
    // exit would overwrite lastCollision.
    tankJournal->onContact = [&](ContactJournal& j, const std::string& kind, GameObject&) {
        if (kind != "CollisionEnter") return;
        const Collision2D& c = j.lastCollision;
        EXPECT_EQ(c.gameObject, wall);
        EXPECT_EQ(c.transform, &wall->GetTransform());
        EXPECT_EQ(c.collider, wall->GetComponent<Collider2D>());
        // The "other" fields describe the receiver's own side: the tank finds the wall in collider
        // and itself in otherCollider.
        EXPECT_EQ(c.otherCollider, tank->GetComponent<Collider2D>());
        // The wall has a collider without a body, so there is no rigidbody to report.
        EXPECT_EQ(c.rigidbody, nullptr);
        EXPECT_EQ(c.otherRigidbody, rb);
        EXPECT_NEAR(c.normal.x, -1.0f, 1e-4f);
        // The other side's velocity minus the receiver's: 0 - 5 = -5 for the tank and 5 - 0 = 5
        // for the wall. It is the speed of approach, not what is left once the wall has stopped
        // the tank.
        EXPECT_NEAR(c.relativeVelocity.x, -5.0f, 1e-3f);
        ASSERT_GE(c.contactCount, 1);
        EXPECT_NEAR(c.contacts[0].point.x, -0.5f, 0.05f);
    };
    // The same contact seen from the wall: normal and relative velocity change sign, and the
    // tank's body is now the one reported.
    wallJournal->onContact = [&](ContactJournal& j, const std::string& kind, GameObject&) {
        if (kind != "CollisionEnter") return;
        EXPECT_EQ(j.lastCollision.rigidbody, rb);
        EXPECT_NEAR(j.lastCollision.normal.x, 1.0f, 1e-4f);
        EXPECT_NEAR(j.lastCollision.relativeVelocity.x, 5.0f, 1e-3f);
    };
    Steps(40);
    EXPECT_EQ(tankJournal->Count("CollisionEnter"), 1);
    EXPECT_EQ(wallJournal->Count("CollisionEnter"), 1);
    EXPECT_LT(tank->GetTransform().GetPosition().x, -0.95f); // stopped at the wall
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheRigidbodysObject)
{
    GameObject* wall = Box("Wall", {0.0f, 0.0f}, {1.0f, 4.0f});
    GameObject* tank = runtime->CreateGameObject("Tank");
    tank->GetTransform().SetPosition({-3.0f, 0.0f});
    Rigidbody2D* rb = Body(tank, Type::Dynamic);
    // The hull has a collider but no body, and the tank a body but no collider. The hull's
    // collider attaches to the body of its parent.
    GameObject* hull = runtime->CreateGameObject("Hull", &tank->GetTransform());
    hull->GetTransform().SetLocalPosition({1.0f, 0.0f});
    hull->AddComponent<BoxCollider2D>();
    ContactJournal* tankJournal = Journal(tank);
    ContactJournal* hullJournal = Journal(hull);
    ContactJournal* wallJournal = Journal(wall);
    rb->velocity = {5.0f, 0.0f};
    Steps(40);

    EXPECT_EQ(hull->GetComponent<Collider2D>()->GetAttachedRigidbody(), rb);
    EXPECT_EQ(tankJournal->Count("CollisionEnter:Wall"), 1);
    EXPECT_EQ(hullJournal->Count("CollisionEnter:Wall"), 1);
    EXPECT_EQ(wallJournal->Count("CollisionEnter:Hull"), 1);
    // The wall hears one callback for each one the hull hears; the tank's extra copy must not
    // double the wall's entries.
    EXPECT_EQ(wallJournal->entries.size(), hullJournal->entries.size());
    // The child sits one unit ahead of the body: the body stops two units short of the wall's centre.
    EXPECT_NEAR(tank->GetTransform().GetPosition().x, -2.0f, 0.05f);
}

TEST_F(ContactTest, DeactivationAndDestructionEndContactsWithExitCallbacks)
{
    // The zone spans -2 to 2 both ways, so A and B lie inside it from the start and no object has
    // a body.
    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    GameObject* a = Box("A", {-1.0f, 0.0f});
    GameObject* b = Box("B", {1.0f, 0.0f});
    ContactJournal* zoneJournal = Journal(zone);
    Steps(1);
    a->GetTransform().Translate({0.1f, 0.0f}); // moved after its first step: its overlaps count
    b->GetTransform().Translate({-0.1f, 0.0f});
    Steps(2);
    ASSERT_EQ(zoneJournal->Count("TriggerEnter"), 2);

    a->SetActive(false);
    EXPECT_EQ(zoneJournal->Count("TriggerExit:A"), 1); // at once, not at the next step
    runtime->Destroy(b);
    Steps(2);
    EXPECT_EQ(zoneJournal->Count("TriggerExit:B"), 1);
    // A is inactive and B destroyed, so the zone has no partner left and no pair may linger.
    EXPECT_EQ(physics->GetContactCount(), 0u);

    a->SetActive(true);
    a->GetTransform().Translate({0.1f, 0.0f});
    Steps(1);
    // Count covers the whole journal: the first enter plus the one after reactivation makes two.
    EXPECT_EQ(zoneJournal->Count("TriggerEnter:A"), 2);
}

TEST_F(ContactTest, DisabledComponentsStillHearContactsSoTheyCanSwitchOn)
{
    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject* mover = Box("Mover", {0.0f, 0.0f});
    // With a kinematic body the overlap counts in the very first step, without the nudge that
    // colliders without bodies get in the other tests.
    Body(mover, RigidbodyType2D::Kinematic);
    ContactJournal* journal = Journal(zone);
    journal->SetEnabled(false);
    journal->onContact = [](ContactJournal& j, const std::string&, GameObject&) { j.SetEnabled(true); };
    Steps(1);
    EXPECT_EQ(journal->Count("TriggerEnter:Mover"), 1);
    EXPECT_TRUE(journal->GetEnabled());
}

TEST_F(ContactTest, PairsAreDeliveredInTheOrderTheCollidersWereCreated)
{
    GameObject* probe = Box("Probe", {0.0f, 0.0f}, {6.0f, 1.0f}, true);
    std::vector<std::string> order;
    // The names are deliberately not in alphabetical order, so sorting by name would not give the
    // expected list.
    for (const char* name : {"C", "A", "B"}) {
        GameObject* o = Box(name, {0.0f, 0.0f});
        Journal(o)->onContact = [&order](ContactJournal&, const std::string& kind, GameObject& other) {
            if (kind == "TriggerEnter") order.push_back(other.name);
        };
        // Each pass adds another journal to the probe, which ends up with three. Each one hears
        // every pair, so the name test lets it record only its own; name is captured by value
        // because it changes with the loop.
        Journal(probe)->onContact = [&order, name](ContactJournal&, const std::string& kind, GameObject& other) {
            if (kind == "TriggerEnter" && other.name == name) order.push_back(std::string("Probe<-") + name);
        };
    }
    Steps(1);
    // Only the probe moves, so no pair among C, A and B is expected although they lie on top of
    // one another.
    probe->GetTransform().Translate({0.01f, 0.0f});
    Steps(1);
    // Probe (oldest) with C, A, B in turn; for each pair the older side hears first.
    std::vector<std::string> expected = {"Probe<-C", "Probe", "Probe<-A", "Probe", "Probe<-B", "Probe"};
    EXPECT_EQ(order, expected);
}

} // namespace
