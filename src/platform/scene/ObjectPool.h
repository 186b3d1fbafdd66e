#pragma once
#include <cstddef>

namespace engine {

// Free lists of small blocks by size, for the objects and components a level makes and
// drops by the thousand: a block freed is handed out again without the general allocator.
// Each thread has lists of its own; memory a list holds is kept for reuse, never returned.
// Under the address sanitizer every block comes from the general allocator, so that
// use after free is still caught.
class ObjectPool {
public:
    static constexpr size_t GRAIN = 16;
    static constexpr size_t LARGEST = 1024;

    static void* Allocate(size_t size);
    // Size as given to Allocate.
    static void Free(void* block, size_t size) noexcept;
};

// For the shared markers of those objects.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { ObjectPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace engine
