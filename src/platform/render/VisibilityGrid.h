#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Rect.h"

namespace engine {

class SpriteRenderer;

// Sprite renderers by the square cells their bounds cover, so that a view finds what it
// may see without visiting every sprite of the level. Bounds that cover many cells (or
// are not finite) are kept in a list of their own that every query visits.
class VisibilityGrid {
public:
    static constexpr float CELL_SIZE = 8.0f;
    static constexpr int MAX_CELLS = 64;

    // Where a renderer is filed; kept by the renderer.
    struct Placement {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool large = false;
        bool filed = false;
    };

    // Files the renderer under its bounds, moving it when they cover other cells.
    void Place(SpriteRenderer& renderer, const Rect& bounds);
    void Remove(SpriteRenderer& renderer);
    // Every renderer filed in a cell the view touches, and every large one; a renderer
    // may come more than once.
    template <class F>
    void Visit(const Rect& view, F&& visit) const
    {
        for (SpriteRenderer* r : _large) visit(*r);
        Placement p;
        if (!CellsOf(view, p) || p.large) {
            for (auto& [key, cell] : _cells)
                for (SpriteRenderer* r : cell) visit(*r);
            return;
        }
        for (int y = p.y0; y <= p.y1; ++y)
            for (int x = p.x0; x <= p.x1; ++x)
                if (auto it = _cells.find(Key(x, y)); it != _cells.end())
                    for (SpriteRenderer* r : it->second) visit(*r);
    }

private:
    static uint64_t Key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    // False when the box is not finite; large when it covers more than MAX_CELLS cells.
    static bool CellsOf(const Rect& box, Placement& p);
    void Unfile(SpriteRenderer& renderer, const Placement& p);

    std::unordered_map<uint64_t, std::vector<SpriteRenderer*>> _cells;
    std::vector<SpriteRenderer*> _large;
};

} // namespace engine
