#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

// Mirrored and turned copies of texture parts for SDL's software renderer, which mirrors
// and turns through scratch surfaces of the whole destination on every draw. A copy is
// found through an id
// kept in its source texture's user data, never through the texture's address, so a
// texture freed elsewhere and a new one at the same address cannot share copies. Copies
// not drawn for a while are let go.
class MirrorCache {
public:
    static constexpr uint64_t EVICT_AFTER_FRAMES = 300;
    // Copies not drawn in the last frame go sooner, the longest unused first, beyond this
    // many pixels in all (4 MB): a swaying or slowly turning sprite makes a copy at every
    // angle it holds, more than a larger budget kept either (the start menu's swaying
    // trees at 1080 lines made their copies anew at 8 MB too), while what is drawn every
    // frame is never let go.
    static constexpr int64_t MAX_PIXELS = 1024 * 1024;

    explicit MirrorCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~MirrorCache();
    MirrorCache(const MirrorCache&) = delete;
    MirrorCache& operator=(const MirrorCache&) = delete;

    // The part of the texture mirrored as asked, as a texture of the part's size; null
    // when it cannot be made (the caller then mirrors as it draws).
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& part, bool flipX, bool flipY);

    // The part drawn into a destination of `size` pixels, mirrored as asked and turned by
    // `angle` degrees about `centre` (relative to the destination's corner), as the
    // renderer would draw it; `offset` is where the copy's corner lies from the
    // destination's corner. Null when it cannot be made.
    struct Turned {
        SDL_Texture* texture = nullptr;
        SDL_Point offset{};
    };
    Turned GetTurned(SDL_Texture* texture, const SDL_Rect& part, SDL_Point size, double angle, SDL_FPoint centre, bool flipX,
                     bool flipY);
    void EndFrame();
    size_t GetCount() const;

private:
    // What a copy shows: the part, mirrored, drawn at a size and turned.
    struct Pose {
        SDL_Rect part;
        int flip;
        SDL_Point size;
        double angle;
        SDL_FPoint centre;
        bool operator==(const Pose& o) const
        {
            return SDL_RectEquals(&part, &o.part) && flip == o.flip && size.x == o.size.x && size.y == o.size.y &&
                   angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y;
        }
    };
    struct Copy {
        Pose pose;
        Turned image;
        uint64_t lastUsed;
    };
    Turned Find(SDL_Texture* texture, const Pose& pose);
    Turned Make(SDL_Texture* texture, const Pose& pose) const;
    void KeepWithinBudget();

    SDL_Renderer* _renderer;
    std::unordered_map<uintptr_t, std::vector<Copy>> _copies;
    uintptr_t _nextId = 1;
    uint64_t _frame = 0;
};

} // namespace engine
