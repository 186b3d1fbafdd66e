#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

namespace {

Collision2D Describe(const ContactRecord& r, Collider2D& self, Collider2D& other, bool selfIsA)
{
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.GetAttachedRigidbody();
    c.otherRigidbody = self.GetAttachedRigidbody();
    c.gameObject = &other.GetGameObject();
    c.transform = &other.GetTransform();
    // The record's normal points from a to b; each side gets the one pointing at itself.
    c.normal = selfIsA ? -r.normal : r.normal;
    c.contactCount = r.pointCount;
    for (size_t i = 0; i < static_cast<size_t>(r.pointCount); ++i) c.contacts[i] = {r.points[i], c.normal, r.separations[i]};
    // Each side sees the other's motion relative to itself: with A at (3, 0) and B at (1, 0), A
    // gets (-2, 0) and B gets (2, 0).
    c.relativeVelocity = selfIsA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
    return c;
}

bool Receives(const GameObject& o) { return o.GetActiveInHierarchy() && !o.IsDestroying(); }

} // namespace

void ContactTracker::Update(const std::vector<ContactRecord>& touching)
{
    Hold();
    _next.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < touching.size()) {
        bool takeOld = j == touching.size() || (i < _pairs.size() && _pairs[i].record.Before(touching[j]));
        bool same = !takeOld && i < _pairs.size() && _pairs[i].record.SamePair(touching[j]);
        // The old list is dropped after this pass: its references move on.
        if (takeOld) {
            Pair& old = _pairs[i++];
            if (old.announced) Queue(Phase::Exit, old.record, std::move(old.a), std::move(old.b));
            continue;
        }
        const ContactRecord& now = touching[j++];
        if (same) {
            Pair& old = _pairs[i++];
            _next.push_back({now, std::move(old.a), std::move(old.b), old.announced});
            Queue(old.announced ? Phase::Stay : Phase::Enter, now, nullptr, nullptr);
        } else {
            _next.push_back({now, now.a, now.b, false});
            Queue(Phase::Enter, now, nullptr, nullptr);
        }
    }
    std::swap(_pairs, _next);
    Release();
}

void ContactTracker::EndContactsOf(uint64_t serial)
{
    Hold();
    // The pairs go at once, so an enter or stay still queued for them finds no pair and is
    // dropped. The exit queued here is delivered without that lookup.
    std::erase_if(_pairs, [&](const Pair& p) {
        if (p.record.serialA != serial && p.record.serialB != serial) return false;
        if (p.announced) {
            ContactRecord ended = p.record;
            ended.pointCount = 0;
            Queue(Phase::Exit, ended, p.a, p.b);
        }
        return true;
    });
    Release();
}

void ContactTracker::Release()
{
    // Holds nest, and each needs exactly one Release; only the outermost one delivers.
    if (--_holds == 0) Drain();
}

void ContactTracker::Queue(Phase phase, const ContactRecord& record, Ref<Collider2D> a, Ref<Collider2D> b)
{
    _queue.push_back({phase, record, std::move(a), std::move(b)});
}

void ContactTracker::Drain()
{
    if (_draining) return;
    _draining = true;
    // A callback may end contacts (queueing exits) or hold; what it queues runs here too.
    while (_queueHead < _queue.size() && _holds == 0) {
        Event e = std::move(_queue[_queueHead++]);
        Deliver(e);
    }
    if (_queueHead == _queue.size()) {
        _queue.clear();
        _queueHead = 0;
    }
    _draining = false;
}

ContactTracker::Pair* ContactTracker::Find(const ContactRecord& record)
{
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), record,
                               [](const Pair& p, const ContactRecord& r) { return p.record.Before(r); });
    return it != _pairs.end() && it->record.SamePair(record) ? &*it : nullptr;
}

void ContactTracker::Deliver(const Event& e)
{
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (e.phase != Phase::Exit) {
        // Skipped when a callback already took one of the colliders out; otherwise the pair
        // names them. Colliders are freed only at the end of a frame, never by a callback,
        // so both stay valid while the first side's callbacks run.
        Pair* pair = Find(e.record);
        if (!pair) return;
        pair->announced = true;
        a = pair->a.Get();
        b = pair->b.Get();
    }
    if (!a || !b) return;
    DeliverTo(e.phase, e.record, *a, *b, true);
    DeliverTo(e.phase, e.record, *b, *a, false);
}

void ContactTracker::DeliverTo(Phase phase, const ContactRecord& record, Collider2D& self, Collider2D& other,
                               bool selfIsA)
{
    GameObject* objects[2] = {&self.GetGameObject(), nullptr};
    if (Rigidbody2D* rb = self.GetAttachedRigidbody(); rb && &rb->GetGameObject() != objects[0])
        objects[1] = &rb->GetGameObject();
    Collision2D collision;
    bool described = record.trigger;
    // Objects are freed only at the end of a frame, never from within a callback: a
    // callback can only switch the object off, which the loop looks at each time.
    for (GameObject* o : objects) {
        if (!o) continue;
        const auto& components = o->GetAllComponents();
        size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size() && Receives(*o); ++i) {
            Component& c = *components[i];
            if (!c.ReceivesContacts()) continue;
            if (!described) {
                collision = Describe(record, self, other, selfIsA);
                described = true;
            }
            Runtime::Guard(c, [&] {
                if (record.trigger) {
                    if (phase == Phase::Enter) c.OnTriggerEnter2D(other);
                    else if (phase == Phase::Stay) c.OnTriggerStay2D(other);
                    else c.OnTriggerExit2D(other);
                } else {
                    if (phase == Phase::Enter) c.OnCollisionEnter2D(collision);
                    else if (phase == Phase::Stay) c.OnCollisionStay2D(collision);
                    else c.OnCollisionExit2D(collision);
                }
            });
        }
    }
}

} // namespace engine
