#include "harness/MonkeyHand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/input/InputSystem.h"

int MonkeyHand::SendDue(int64_t frame, engine::InputSystem& input)
{
    int sent = 0;
    while (!_steps.empty() && _steps.front().frame <= frame) {
        input.Inject(_steps.front());
        _steps.pop_front();
        ++sent;
    }
    return sent;
}

void MonkeyHand::LetGo(int64_t frame, engine::InputSystem& input)
{
    for (engine::InputScriptEvent& step : _steps) step.frame = frame;
    SendDue(frame, input);
}

void MonkeyHand::Tap(int64_t frame, engine::Vector2 point)
{
    PlanTouch(frame, "down", point);
    PlanTouch(frame + PressFrames(), "up", point);
}

void MonkeyHand::Drag(int64_t frame, engine::Vector2 from, engine::Vector2 to, int frames)
{
    frames = std::max(frames, 2);
    PlanTouch(frame, "down", from);
    // A finger reports its place every other frame or so.
    for (int f = 2; f < frames; f += 2) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        PlanTouch(frame + f, "move", from + (to - from) * t);
    }
    PlanTouch(frame + frames, "move", to);
    PlanTouch(frame + frames + PressFrames(), "up", to);
}

void MonkeyHand::Key(int64_t frame, const std::string& name, int holdFrames)
{
    Plan(frame, "key down " + name);
    Plan(frame + holdFrames, "key up " + name);
}

void MonkeyHand::PadButton(int64_t frame, const std::string& name, int holdFrames)
{
    Plan(frame, "pad button down " + name);
    Plan(frame + holdFrames, "pad button up " + name);
}

void MonkeyHand::PadAxes(int64_t frame, const std::string& xName, float x, const std::string& yName, float y, int holdFrames)
{
    char values[64];
    std::snprintf(values, sizeof values, "%.3f", static_cast<double>(x));
    Plan(frame, "pad axis " + xName + " " + values);
    std::snprintf(values, sizeof values, "%.3f", static_cast<double>(y));
    Plan(frame, "pad axis " + yName + " " + values);
    Plan(frame + holdFrames, "pad axis " + xName + " 0");
    Plan(frame + holdFrames, "pad axis " + yName + " 0");
}

int MonkeyHand::Between(int minimum, int maximum)
{
    if (maximum <= minimum) return minimum;
    // Plain arithmetic on the generator's output, which the language fixes; the library's
    // distributions differ between libraries.
    return minimum + static_cast<int>(_random() % static_cast<uint32_t>(maximum - minimum + 1));
}

float MonkeyHand::Between(float minimum, float maximum)
{
    return minimum + (maximum - minimum) * static_cast<float>(_random() >> 8) / static_cast<float>(1u << 24);
}

void MonkeyHand::Plan(int64_t frame, const std::string& event)
{
    engine::InputScript::Result parsed = engine::InputScript::Parse(std::to_string(frame) + " " + event, "monkey");
    // A touch's own down and up are planned together, so the script's rules hold per gesture.
    if (!parsed.Ok() || parsed.events.size() != 1) throw std::logic_error("monkey event not valid: " + parsed.error);
    _steps.push_back(std::move(parsed.events.front()));
}

void MonkeyHand::PlanTouch(int64_t frame, const char* phase, engine::Vector2 point)
{
    // Whole pixels, as a mouse gives them, so that a recording holds them exactly. Built
    // directly: a lone move or lift line does not parse on its own.
    const float x = std::clamp(std::round(point.x), 0.0f, engine::InputScript::MAX_COORDINATE);
    const float y = std::clamp(std::round(point.y), 0.0f, engine::InputScript::MAX_COORDINATE);
    engine::InputScriptEvent e;
    e.frame = frame;
    e.action = phase[0] == 'd' ? engine::InputScriptAction::TouchDown
        : phase[0] == 'm'      ? engine::InputScriptAction::TouchMove
                               : engine::InputScriptAction::TouchUp;
    e.touchId = 0;
    e.x = x;
    e.y = y;
    _steps.push_back(e);
}
