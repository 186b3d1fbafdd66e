#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

using Type = RigidbodyType2D;

class RestingContactTest : public PhysicsFixture {
protected:
    // Whether the journal heard an enter or a stay with the other object in the last step.
    bool Touching(const ContactJournal& j, const std::string& other) const
    {
        std::string step = ":" + other + "@" + std::to_string(physics->GetStepCount());
        auto heard = [&](const char* kind) { return std::count(j.entries.begin(), j.entries.end(), kind + step); };
        return heard("TriggerEnter") + heard("TriggerStay") == 1 && heard("TriggerExit") == 0;
    }
};

// Bodies that are not dynamic meet only in the engine's own overlap pass, whose index must
// follow every change of a resting pair: body type, simulation, layer, shape, activation
// and a move of either side.
TEST_F(RestingContactTest, ContactsOfBodiesAtRestFollowEveryChangeOfEitherSide)
{
    // The post is the oldest: between two moving bodies its pass makes the test.
    GameObject* post = Box("Post", {-0.8f, 0.0f});
    Body(post, Type::Kinematic);
    GameObject* sensor = Circle("Sensor", {0.0f, 0.0f}, 0.5f, true);
    Rigidbody2D* body = Body(sensor, Type::Dynamic);
    GameObject* wall = Box("Wall", {0.8f, 0.0f});
    wall->layer = 5;
    ContactJournal* journal = Journal(sensor);
    auto* circle = sensor->GetComponent<CircleCollider2D>();
    physics->SetLayers([] {
        PhysicsLayers layers;
        layers.SetCollision(0, 5, false);
        return layers;
    }());

    struct Case {
        const char* what;
        std::function<void()> change;
        bool wall;
        bool post;
    };
    const Case cases[] = {
        {"dynamic sensor, wall on an ignored layer", [] {}, false, true},
        {"made kinematic", [&] { body->bodyType = Type::Kinematic; }, false, true},
        {"wall onto the sensor's layer", [&] { wall->layer = 0; }, true, true},
        {"dynamic again", [&] { body->bodyType = Type::Dynamic; }, true, true},
        {"kinematic again", [&] { body->bodyType = Type::Kinematic; }, true, true},
        {"not simulated", [&] { body->simulated = false; }, false, false},
        {"simulated again", [&] { body->simulated = true; }, true, true},
        {"wall on an ignored layer", [&] { wall->layer = 5; }, false, true},
        {"wall back", [&] { wall->layer = 0; }, true, true},
        {"sensor shrunk", [&] { circle->radius = 0.2f; }, false, false},
        {"sensor grown", [&] { circle->radius = 0.5f; }, true, true},
        {"collider off", [&] { circle->SetEnabled(false); }, false, false},
        {"collider on", [&] { circle->SetEnabled(true); }, true, true},
        {"post moved away", [&] { post->GetTransform().SetPosition({-5.0f, 0.0f}); }, true, false},
        {"post back", [&] { post->GetTransform().SetPosition({-0.8f, 0.0f}); }, true, true},
        {"wall moved away", [&] { wall->GetTransform().SetPosition({5.0f, 0.0f}); }, false, true},
        {"wall back", [&] { wall->GetTransform().SetPosition({0.8f, 0.0f}); }, true, true},
        {"sensor moved far", [&] { sensor->GetTransform().SetPosition({30.0f, 0.0f}); }, false, false},
        {"sensor back", [&] { sensor->GetTransform().SetPosition({0.0f, 0.0f}); }, true, true},
        {"post deactivated", [&] { post->SetActive(false); }, true, false},
        {"post active", [&] { post->SetActive(true); }, true, true},
    };
    for (const Case& c : cases) {
        c.change();
        Steps(3); // and at rest again for two steps
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Touching(*journal, "Wall"), c.wall) << ::testing::PrintToString(journal->entries);
        EXPECT_EQ(Touching(*journal, "Post"), c.post) << ::testing::PrintToString(journal->entries);
    }
    // Enter, stays, exit, in turn: never a second enter while touching nor an exit without one.
    for (const std::string other : {":Wall@", ":Post@"}) {
        bool touching = false;
        for (const std::string& e : journal->entries) {
            if (e.find(other) == std::string::npos) continue;
            bool enter = e.rfind("TriggerEnter", 0) == 0;
            ASSERT_TRUE(enter ? !touching : touching) << e << " in " << ::testing::PrintToString(journal->entries);
            touching = enter || (touching && e.rfind("TriggerExit", 0) != 0);
        }
    }
}

} // namespace
