/*
 * Gathers what a session reached, one AfterFrame call per frame, and lets Text lay it out as a
 * report. Each call times the frame as the gap since the previous call, then notes the scene, the
 * level and a quit request; panels are looked for on some frames only. Sets hold the names, so a
 * place visited twice counts once.
 */
#include "game/MonkeySummary.h"

#include <algorithm>
#include <functional>
#include <sys/resource.h>

#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Runtime.h"

namespace {
constexpr const char* PLAYABLE_SCENE = "1";
// Panels are looked for every this many frames: a walk over every object costs.
constexpr int64_t PANEL_SCAN_FRAMES = 30;

std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}
} // namespace

void MonkeySummary::AfterFrame(engine::Runtime& runtime, int64_t frame)
{
    // The first gap runs from the construction of this object, where _last gets its initial time.
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - _last).count();
    _last = now;
    _frames = frame + 1;
    _slowest.emplace_back(milliseconds, frame);
    // Pairs compare by time, then by frame number on a tie. One entry comes in per call, so
    // dropping one restores the limit.
    std::sort(_slowest.begin(), _slowest.end(), std::greater<>());
    if (_slowest.size() > SLOWEST_KEPT) _slowest.pop_back();

    const std::string& scene = runtime.GetSystem<engine::SceneManager>().GetActiveSceneName();
    if (!scene.empty()) _scenes.insert(scene);
    if (scene == PLAYABLE_SCENE) _levels.insert(GameManagerScript::staticSelectedCurrentScene);
    // Scans on frames 0, 30, 60 and so on; a panel open only from 31 to 59 is not noted.
    if (frame % PANEL_SCAN_FRAMES == 0) NotePanels(runtime);

    // The test below zero keeps the first frame that saw the request, frame 0 included.
    if (engine::Application::IsQuitRequested() && _quitFrame < 0) _quitFrame = frame;
}

void MonkeySummary::NotePanels(engine::Runtime& runtime)
{
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
        // An inactive object hides its children too, so the whole branch is skipped.
        if (!object.GetActiveSelf()) return;
        if (object.name.find("Panel") != std::string::npos) _panels.insert(object.name);
        for (const auto& child : object.GetChildren()) visit(*child);
    };
    for (const auto& root : runtime.GetRoots()) visit(*root);
}

std::string MonkeySummary::Text() const
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::string slowest;
    for (const auto& [milliseconds, frame] : _slowest)
        slowest += (slowest.empty() ? "" : ", ") + std::to_string(static_cast<int>(milliseconds)) + " ms (frame " +
            std::to_string(frame) + ")";
    // On Linux ru_maxrss is in kilobytes: 200000 / 1024 gives 195 whole megabytes.
    return "Monkey summary: " + std::to_string(_frames) + " frames\n" + "scenes visited: " + Joined(_scenes) + "\n" +
        "levels entered: " + std::to_string(_levels.size()) + " (" + Joined(_levels) + ")\n" +
        "panels opened: " + std::to_string(_panels.size()) + " (" + Joined(_panels) + ")\n" +
        "quit through the menu: " + (_quitFrame < 0 ? std::string("no") : "at frame " + std::to_string(_quitFrame)) +
        "\n" +
        "peak memory: " + std::to_string(usage.ru_maxrss / 1024) + " MB\n" + "slowest frames: " + slowest;
}
