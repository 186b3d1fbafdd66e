#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

#include "SceneFixture.h"

// Keeps every contact callback it receives as "<Kind>:<other object>@<physics step>".
class ContactJournal : public engine::Component {
public:
    std::vector<std::string> entries;
    engine::Collision2D lastCollision;
    // Runs after an entry is noted; tests use it to act from inside a callback.
    std::function<void(ContactJournal&, const std::string& kind, engine::GameObject& other)> onContact;

    void OnCollisionEnter2D(const engine::Collision2D& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { NoteCollision("CollisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other.GetGameObject()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other.GetGameObject()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other.GetGameObject()); }

    // Entries of a kind ("TriggerEnter") or of a kind with an object ("TriggerEnter:Wall").
    int Count(const std::string& kind) const;

private:
    void NoteCollision(const char* kind, const engine::Collision2D& c);
    void Note(const char* kind, engine::GameObject& other);
};

// A scene whose clock makes one physics step per frame after the first, with the
// default layer table whatever the content holds.
class PhysicsFixture : public SceneFixture {
protected:
    PhysicsFixture();
    ~PhysicsFixture() override { runtime.reset(); }

    engine::GameObject* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size = {1.0f, 1.0f},
                            bool trigger = false);
    engine::GameObject* Circle(const std::string& name, engine::Vector2 position, float radius, bool trigger = false);
    static engine::Rigidbody2D* Body(engine::GameObject* o, engine::RigidbodyType2D type);
    static ContactJournal* Journal(engine::GameObject* o) { return o->AddComponent<ContactJournal>(); }
    // Runs frames until the given number of physics steps have passed.
    void Steps(int n);

    engine::PhysicsSystem* physics;
};
