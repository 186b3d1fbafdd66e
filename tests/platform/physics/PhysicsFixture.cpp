/*
 * Implements the journal that turns contact callbacks into text entries and the scene helpers that
 * create bodies and advance physics. Both collision and trigger callbacks end in Note, which
 * stamps the entry with the current step and then runs the test's hook.
 */
#include "physics/PhysicsFixture.h"

#include <algorithm>

using namespace engine;

int ContactJournal::Count(const std::string& kind) const
{
    // The kind must start the entry and end at a separator: "TriggerEnter:A" matches
    // "TriggerEnter:A@3" but not "TriggerEnter:AB@3".
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const std::string& e) {
        return e.rfind(kind, 0) == 0 && e.size() > kind.size() && (e[kind.size()] == ':' || e[kind.size()] == '@');
    }));
}

void ContactJournal::NoteCollision(const char* kind, const Collision2D& c)
{
    // Stored before Note runs, because onContact may read lastCollision.
    lastCollision = c;
    Note(kind, *c.gameObject);
}

void ContactJournal::Note(const char* kind, GameObject& other)
{
    int64_t step = GetRuntime().GetSystem<PhysicsSystem>().GetStepCount();
    entries.push_back(std::string(kind) + ":" + other.name + "@" + std::to_string(step));
    if (onContact) onContact(*this, kind, other);
}

PhysicsFixture::PhysicsFixture()
{
    virtualClock->SetStep(Time::FIXED_DELTA_TIME);
    physics = &runtime->GetSystem<PhysicsSystem>();
    physics->SetLayers(PhysicsLayers{});
}

GameObject* PhysicsFixture::Box(const std::string& name, Vector2 position, Vector2 size, bool trigger)
{
    GameObject* o = runtime->CreateGameObject(name);
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

GameObject* PhysicsFixture::Circle(const std::string& name, Vector2 position, float radius, bool trigger)
{
    GameObject* o = runtime->CreateGameObject(name);
    o->GetTransform().SetPosition(position);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = trigger;
    return o;
}

Rigidbody2D* PhysicsFixture::Body(GameObject* o, RigidbodyType2D type)
{
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
}

void PhysicsFixture::Steps(int n)
{
    int64_t until = physics->GetStepCount() + n;
    // A frame may run no physics step, as the first one does, so steps are counted instead of
    // frames. The guard ends the loop if steps never come: at most 20 frames for n = 1.
    for (int guard = 0; physics->GetStepCount() < until && guard < 10 * n + 10; ++guard) runtime->Frame();
}
