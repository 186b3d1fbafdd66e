#pragma once
#include <vector>

// What each shipped level costs, measured once per run in the playable scene: the warm
// load of its scene and its ordinary undrawn frame. The benchmarks take the heaviest
// level by these figures, not by the size of its map (a large map of open ground is
// cheap; a small one full of flora and enemies is not).
class LevelCosts {
public:
    struct Level {
        int number = 0;
        double loadMs = 0.0;
        double frameMs = 0.0;
    };

    static const LevelCosts& Get();

    const Level& HeaviestFrame() const;
    const Level& LightestFrame() const;
    const Level& SlowestLoad() const;
    const std::vector<Level>& All() const { return _levels; }

    // CPU time of this thread, in milliseconds: what the machine's other load leaves alone.
    static double ThreadMs();

private:
    LevelCosts();
    std::vector<Level> _levels;
};
