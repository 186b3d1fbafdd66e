#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

// Mirrored copies of texture parts for SDL's software renderer, which mirrors through
// scratch surfaces of the whole destination on every draw. A copy is found through an id
// kept in its source texture's user data, never through the texture's address, so a
// texture freed elsewhere and a new one at the same address cannot share copies. Copies
// not drawn for a while are let go.
class MirrorCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;

    explicit MirrorCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~MirrorCache();
    MirrorCache(const MirrorCache&) = delete;
    MirrorCache& operator=(const MirrorCache&) = delete;

    // The part of the texture mirrored as asked, as a texture of the part's size; null
    // when it cannot be made (the caller then mirrors as it draws).
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& part, bool flipX, bool flipY);
    void EndFrame();
    size_t GetCount() const;

private:
    struct Copy {
        SDL_Rect part;
        int flip;
        SDL_Texture* mirror;
        uint64_t lastUsed;
    };
    SDL_Texture* Make(SDL_Texture* texture, const SDL_Rect& part, int flip) const;

    SDL_Renderer* _renderer;
    std::unordered_map<uintptr_t, std::vector<Copy>> _copies;
    uintptr_t _nextId = 1;
    uint64_t _frame = 0;
};

} // namespace engine
