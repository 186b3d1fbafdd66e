/*
 * Gathers what happened in a random session and turns it into one line of text. Events are folded
 * in as they arrive, so only the slowest frames and the first and last memory samples are kept,
 * however long the session runs. Summary changes nothing and may be called at any time.
 */
#include "harness/MonkeyStats.h"

#include <algorithm>
#include <cstdio>

namespace {
// Rounds to whole units of 1024 kilobytes: 262144 gives "256 MB".
std::string Megabytes(int64_t kilobytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(kilobytes) / 1024.0);
    return text;
}

template <class Items, class Show>
std::string Listed(const Items& items, Show show)
{
    std::string text;
    // The show function must return a std::string, since two plain character pointers cannot be
    // added.
    for (const auto& item : items) text += (text.empty() ? "" : " ") + show(item);
    return text.empty() ? "none" : text;
}
} // namespace

void MonkeyStats::TookFrame(int64_t frame, double realSeconds)
{
    _slowest.push_back({frame, realSeconds});
    // Slowest first, then cut to three, so the list never holds more than four: 0.2 s arriving at
    // 0.5, 0.3 and 0.1 pushes out 0.1.
    std::sort(_slowest.begin(), _slowest.end(), [](const SlowFrame& a, const SlowFrame& b) { return a.seconds > b.seconds; });
    if (_slowest.size() > SLOWEST_KEPT) _slowest.resize(SLOWEST_KEPT);
}

void MonkeyStats::SampleMemory(int64_t residentKilobytes)
{
    // Zero stands for no sample yet.
    if (_firstResident == 0) _firstResident = residentKilobytes;
    _lastResident = residentKilobytes;
}

int MonkeyStats::PanelsOpened() const
{
    int opened = 0;
    for (const auto& [name, count] : _panels) opened += count;
    return opened;
}

std::string MonkeyStats::Summary(double gameSeconds, int64_t frames, double realSeconds, int64_t peakKilobytes) const
{
    char head[160];
    std::snprintf(head, sizeof head, "Monkey: %.0f s of game time (%lld frames) in %.1f s, %lld events; ", gameSeconds,
        static_cast<long long>(frames), realSeconds, static_cast<long long>(_events));
    return head + std::string("scenes ") + Listed(_scenes, [](const std::string& s) { return s; }) + "; levels entered " +
        Listed(_levels, [](int level) { return std::to_string(level); }) + "; panels opened " +
        std::to_string(PanelsOpened()) + " (" +
        Listed(_panels, [](const auto& p) { return p.first + " x" + std::to_string(p.second); }) + "); peak memory " +
        Megabytes(peakKilobytes) + ", resident " + Megabytes(_firstResident) + " after the warm-up, " +
        Megabytes(_lastResident) + " at the end; slowest frames " + Listed(_slowest, [](const SlowFrame& f) {
            char text[48];
            std::snprintf(text, sizeof text, "%lld (%.3f s)", static_cast<long long>(f.frame), f.seconds);
            return std::string(text);
        });
}
