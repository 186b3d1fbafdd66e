#include "platform/scene/ObjectPool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

constexpr size_t CLASSES = ObjectPool::LARGEST / ObjectPool::GRAIN;
constexpr size_t CHUNK_BYTES = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::array<FreeBlock*, CLASSES> free{};
    // Blocks not handed out yet, carved from the current chunk.
    char* fresh = nullptr;
    size_t freshLeft = 0;
    // Kept for the life of the thread; the blocks may be in use on other threads.
    std::vector<void*> chunks;
};

thread_local Lists lists;

size_t ClassOf(size_t size) { return (size + ObjectPool::GRAIN - 1) / ObjectPool::GRAIN - 1; }

} // namespace

void* ObjectPool::Allocate(size_t size)
{
    if (!POOLED || size == 0 || size > LARGEST) return ::operator new(size);
    size_t c = ClassOf(size);
    if (FreeBlock* block = lists.free[c]) {
        lists.free[c] = block->next;
        return block;
    }
    size_t bytes = (c + 1) * GRAIN;
    if (lists.freshLeft < bytes) {
        // What is left of the chunk goes to the free lists it fits.
        while (lists.freshLeft >= GRAIN) {
            size_t rest = std::min(lists.freshLeft, LARGEST) / GRAIN * GRAIN;
            Free(lists.fresh, rest);
            lists.fresh += rest;
            lists.freshLeft -= rest;
        }
        lists.fresh = static_cast<char*>(::operator new(CHUNK_BYTES));
        lists.chunks.push_back(lists.fresh);
        lists.freshLeft = CHUNK_BYTES;
    }
    void* block = lists.fresh;
    lists.fresh += bytes;
    lists.freshLeft -= bytes;
    return block;
}

void ObjectPool::Free(void* block, size_t size) noexcept
{
    if (!block) return;
    if (!POOLED || size == 0 || size > LARGEST) {
        ::operator delete(block);
        return;
    }
    size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.free[c];
    lists.free[c] = free;
}

} // namespace engine
