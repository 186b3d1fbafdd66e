#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

// Thrown when code follows a reference to an object that no longer exists. The frame
// loop catches it per callback and logs it, so one faulty component never stops the game.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A non-owning reference that turns null when its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _lifetime(target ? target->GetLifetime() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_lifetime && _lifetime->alive) ? _target : nullptr; }
    T* operator->() const
    {
        T* t = Get();
        if (!t) throw NullReferenceError("reference to a destroyed or missing object");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _target = nullptr;
    std::shared_ptr<Lifetime> _lifetime;
};

} // namespace engine
