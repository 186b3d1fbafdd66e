#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/ContactRecord.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider2D;
class GameObject;

// Turns each step's touching pairs into enter, stay and exit callbacks, delivered to the
// components of both colliders' objects and, where different, of their rigidbodies'
// objects, in pair order (by the colliders' creation; the older side first). Callbacks go
// to every component of an active object, disabled ones too, so that a contact can switch
// a behaviour on. A callback may deactivate objects, whose later callbacks are skipped at
// once, or destroy them, which takes effect (with their exits) at the end of the frame.
class ContactTracker {
public:
    // Compares with the last step (`touching` as ContactFinder gives it) and delivers.
    void Update(const std::vector<ContactRecord>& touching);
    // The collider leaves the simulation: its contacts end, with exit callbacks for those
    // whose enter was delivered.
    void EndContactsOf(uint64_t serial);
    // Callbacks wait while the world is being changed; they run when the last hold ends.
    void Hold() { ++_holds; }
    void Release();
    size_t GetContactCount() const { return _pairs.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        ContactRecord record;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool announced = false;
    };
    struct Event {
        Phase phase;
        ContactRecord record;
        // An exit's colliders; enter and stay take theirs from the pair, which may be gone.
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    void Queue(Phase phase, const ContactRecord& record, Ref<Collider2D> a, Ref<Collider2D> b);
    void Drain();
    void Deliver(const Event& e);
    void DeliverTo(Phase phase, const ContactRecord& record, Collider2D& self, Collider2D& other, bool selfIsA);
    Pair* Find(const ContactRecord& record);

    std::vector<Pair> _pairs;
    std::vector<Pair> _next;
    // Delivered from the head; emptied once all are, so that it keeps its room.
    std::vector<Event> _queue;
    size_t _queueHead = 0;
    int _holds = 0;
    bool _draining = false;
};

} // namespace engine
