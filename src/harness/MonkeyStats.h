#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// What a random session went through, for its closing line: scenes, levels, panels
// opened, events sent, the slowest frames in real time and the resident memory.
class MonkeyStats {
public:
    static constexpr size_t SLOWEST_KEPT = 3;

    void SawScene(const std::string& scene) { _scenes.insert(scene); }
    void EnteredLevel(int level) { _levels.insert(level); }
    void OpenedPanel(const std::string& panel) { ++_panels[panel]; }
    void SentEvent() { ++_events; }
    void TookFrame(int64_t frame, double realSeconds);
    // Samples of resident memory: the first after the warm-up, the last at the end.
    void SampleMemory(int64_t residentKilobytes);

    int PanelsOpened() const;
    std::string Summary(double gameSeconds, int64_t frames, double realSeconds, int64_t peakKilobytes) const;

private:
    struct SlowFrame {
        int64_t frame;
        double seconds;
    };

    std::set<std::string> _scenes;
    std::set<int> _levels;
    std::map<std::string, int> _panels;
    int64_t _events = 0;
    std::vector<SlowFrame> _slowest;
    int64_t _firstResident = 0;
    int64_t _lastResident = 0;
};
