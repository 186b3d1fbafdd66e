#pragma once
#include <memory>

namespace engine {

// Shared marker that outlives an object so that references can tell it is gone.
struct Lifetime {
    bool alive = true;
};

// Base of everything a reference can point at: game objects and components.
// A copy is a new identity, never an alias of the original.
class Object {
public:
    Object() : _lifetime(std::make_shared<Lifetime>()) {}
    Object(const Object&) : _lifetime(std::make_shared<Lifetime>()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _lifetime->alive = false; }

    const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }

private:
    std::shared_ptr<Lifetime> _lifetime;
};

} // namespace engine
