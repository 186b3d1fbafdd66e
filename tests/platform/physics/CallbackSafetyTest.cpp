/*
 * Checks that physics callbacks may switch off, destroy or add to the objects involved, or throw,
 * while contacts are still being handed out. Each test puts overlapping shapes in place, gives
 * their journals an onContact reaction, and runs steps. The journals' entries or local counters
 * then show which callbacks still arrived.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

class CallbackSafetyTest : public PhysicsFixture {};

TEST_F(CallbackSafetyTest, BulletSwitchedOffByItsFirstHitReachesNoFurtherTarget)
{
    GameObject* bullet = Circle("Bullet", {0.0f, 0.0f}, 0.5f, true);
    Body(bullet, RigidbodyType2D::Dynamic);
    // The bullet overlaps both boxes from the start, so the first step finds two contacts and the
    // first callback switches the bullet off before the second is delivered.
    GameObject* first = Box("First", {0.3f, 0.0f});
    GameObject* second = Box("Second", {-0.3f, 0.0f});
    ContactJournal* bulletJournal = Journal(bullet);
    ContactJournal* firstJournal = Journal(first);
    ContactJournal* secondJournal = Journal(second);
    bulletJournal->onContact = [](ContactJournal& j, const std::string&, GameObject&) {
        j.GetGameObject().SetActive(false);
    };
    Steps(3);

    EXPECT_EQ(bulletJournal->entries, (std::vector<std::string>{"TriggerEnter:First@1"}));
    // The object that was hit still gets an exit to match its enter, in the same step, so it is
    // not left believing the bullet is inside it.
    EXPECT_EQ(firstJournal->entries, (std::vector<std::string>{"TriggerEnter:Bullet@1", "TriggerExit:Bullet@1"}));
    EXPECT_TRUE(secondJournal->entries.empty());
}

TEST_F(CallbackSafetyTest, DestroyingAndChangingObjectsFromCallbacksIsSafe)
{
    GameObject* a = Box("A", {0.0f, 0.0f});
    Body(a, RigidbodyType2D::Kinematic)->velocity = {0.5f, 0.0f};
    GameObject* b = Box("B", {0.5f, 0.0f});
    GameObject* c = Box("C", {-0.5f, 0.0f}, {1.0f, 1.0f}, true);
    // The journals go with their objects: count what the test needs afterwards.
    int secondEnters = 0;
    int cExits = 0;
    // A carries two journals. This one acts first and destroys the object, while the one below
    // only counts and shows that the rest of the object's components are still told.
    ContactJournal* first = Journal(a);
    Journal(a)->onContact = [&](ContactJournal&, const std::string& kind, GameObject&) {
        secondEnters += kind == "CollisionEnter"; // still called after the first destroyed the object
    };
    Journal(c)->onContact = [&](ContactJournal&, const std::string& kind, GameObject&) { cExits += kind == "TriggerExit"; };
    first->onContact = [&](ContactJournal& j, const std::string& kind, GameObject& other) {
        if (kind != "CollisionEnter") return;
        // The object must stay usable until the callback is over, because the loop below still
        // adds components to it.
        runtime->Destroy(&j.GetGameObject());
        runtime->Destroy(&other);
        c->SetActive(false);
        for (int i = 0; i < 8; ++i) j.GetGameObject().AddComponent<ContactJournal>(); // grows the list being walked
    };
    // B hears its contact end while A goes down, and reacts by taking C down too.
    Journal(b)->onContact = [&](ContactJournal&, const std::string& kind, GameObject&) {
        // Destroys a third object from inside the clean-up of the first, while contacts are
        // already being ended.
        if (kind == "CollisionExit") runtime->Destroy(c);
    };
    Steps(5);

    EXPECT_EQ(secondEnters, 1);
    EXPECT_EQ(cExits, 0); // switched off before its enter was delivered
    EXPECT_EQ(runtime->Find("A"), nullptr);
    EXPECT_EQ(runtime->Find("B"), nullptr);
    EXPECT_EQ(runtime->Find("C", true), nullptr);
    // No contact may be left that refers to a destroyed object. The two further steps at the end
    // would run into one.
    EXPECT_EQ(physics->GetContactCount(), 0u);
    Steps(2);
}

TEST_F(CallbackSafetyTest, AFailingCallbackIsLoggedAndTheOthersStillRun)
{
    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject* mover = Box("Mover", {0.0f, 0.0f});
    // Throws on each contact of the mover, whatever its kind, so the zone's callbacks must get
    // through every time.
    Journal(mover)->onContact = [](ContactJournal&, const std::string&, GameObject&) {
        throw NullReferenceError("gone");
    };
    ContactJournal* zoneJournal = Journal(zone);
    LogCapture log;
    Steps(1);
    // A shift of 0.1 leaves the mover well inside the zone of size 2, so the contact goes on and
    // does not end or start anew.
    mover->GetTransform().Translate({0.1f, 0.0f});
    Steps(2);
    EXPECT_EQ(zoneJournal->Count("TriggerEnter:Mover"), 1);
    EXPECT_EQ(zoneJournal->Count("TriggerStay:Mover"), 1);
    // The log line names the object whose callback failed, followed by the exception's own text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in 'Mover': gone"));
}

} // namespace
