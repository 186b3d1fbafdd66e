#pragma once
#include <cstddef>
#include <memory>

#include "platform/scene/ObjectPool.h"

namespace engine {

// Shared marker that outlives an object so that references can tell it is gone.
struct Lifetime {
    bool alive = true;
};

// Base of everything a reference can point at: game objects and components.
// A copy is a new identity, never an alias of the original.
class Object {
public:
    Object() : _lifetime(std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>())) {}
    Object(const Object&) : _lifetime(std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>())) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _lifetime->alive = false; }

    // Objects and components come from the pool (the virtual destructor passes the size
    // of the whole object to delete).
    static void* operator new(size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { ObjectPool::Free(block, size); }

    const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }

private:
    std::shared_ptr<Lifetime> _lifetime;
};

} // namespace engine
