#pragma once
#include "level/LevelColorMatcher.h"
#include "level/LevelMap.h"

// The two visits of a level map: the whole picture, to find the working area between the
// two camera-limit pixels, then the working area, to build. Without a map both do nothing.
class LevelMapPasses {
public:
    struct MapPoint {
        int x = 0;
        int y = 0;
    };

    LevelMapPasses(const LevelMap* map, const LevelColorMatcher& matcher) : _map(map), _matcher(matcher) {}

    // x from left to right, for each x y from bottom to top; a corner found again later
    // replaces the earlier one, a corner never found stays (0, 0).
    void FindWorkingArea()
    {
        if (!_map) return;
        for (int x = 0; x < _map->GetWidth(); ++x)
            for (int y = 0; y < _map->GetHeight(); ++y) {
                ++allPixels;
                const uint32_t rgba = _map->GetRgba(x, y);
                if (LevelMap::OpacityOf(rgba) != 255) continue;
                switch (_matcher.Corner(LevelMap::RgbOf(rgba))) {
                case LevelColorMatcher::cornerEnum::TopLeft: topLeft = {x, y}; break;
                case LevelColorMatcher::cornerEnum::BottomRight: bottomRight = {x, y}; break;
                case LevelColorMatcher::cornerEnum::None: break;
                }
            }
    }

    // Calls build(row, x, y) for every fully opaque pixel of the working area whose
    // colour is in the table; other pixels are counted and skipped.
    template <class Build>
    void VisitWorkingArea(Build&& build)
    {
        if (!_map) return;
        for (int x = topLeft.x; x <= bottomRight.x && x < _map->GetWidth(); ++x)
            for (int y = bottomRight.y; y <= topLeft.y && y < _map->GetHeight(); ++y) {
                ++areaPixels;
                const uint32_t rgba = _map->GetRgba(x, y);
                if (LevelMap::OpacityOf(rgba) != 255) {
                    ++inactivePixels;
                    continue;
                }
                ++activePixels;
                const int row = _matcher.FirstRow(LevelMap::RgbOf(rgba));
                if (row != LevelColorMatcher::NO_ROW) build(row, x, y);
            }
    }

    MapPoint topLeft;
    MapPoint bottomRight;
    long long allPixels = 0;
    long long areaPixels = 0;
    long long activePixels = 0;
    long long inactivePixels = 0;

private:
    const LevelMap* _map;
    const LevelColorMatcher& _matcher;
};
