/*
 * Gives lifecycle tests a component that reports its callbacks as text and can run test code from
 * inside Awake and Update, after the entry is written.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Appends "<label>.<callback>" to a shared journal for every lifecycle callback.
class RecordingComponent : public engine::Component {
public:
    // Borrowed, not owned. While it is null, callbacks leave no entry, and nothing is added later
    // for them.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(RecordingComponent&)> onUpdate;
    // Must be set before Awake runs, for example while the object is still inactive.
    std::function<void(RecordingComponent&)> onAwake;

    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what)
    {
        if (journal) journal->push_back(label + "." + what);
    }
};
