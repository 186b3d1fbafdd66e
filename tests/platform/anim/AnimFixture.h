/*
 * Sets up a running scene with one animated tank and keeps a list of what its animation events
 * say. The constructor points the shared content root at the animation fixtures before any tank is
 * made, and the destructor puts the old root back. Tests step the runtime frame by frame and
 * compare the recorder's list with the events that were due.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/AnimationControllerLoader.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Component.h"
#include "SceneFixture.h"

// Records the animation events it receives with the game time they arrived at.
class EventRecorder final : public engine::Component {
public:
    struct Received {
        std::string argument;
        double gameTime;
    };
    std::vector<Received> received;

    void Reflect(engine::FieldVisitor& v) override
    {
        // The argument is copied into a string because a string_view does not own its text and the
        // record outlives the call.
        v.Operation("Count", std::function<void(std::string_view)>([this](std::string_view argument) {
                        received.push_back({std::string(argument), engine::Time::GameTime()});
                    }));
        // Lets an event switch off its own object while the animator is still working through that
        // frame's events.
        v.Operation("Hide", std::function<void()>([this] { GetGameObject().SetActive(false); }));
    }
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> out;
        for (auto& r : received) out.push_back(r.argument);
        return out;
    }
    size_t Count(const std::string& argument) const
    {
        size_t n = 0;
        for (auto& r : received) n += r.argument == argument;
        return n;
    }
};

// A runtime on the animation fixtures with an animated tank: the controller
// "Animations/Tank" on "Tank", a child "Body" and its child "Glow".
class AnimFixture : public SceneFixture {
protected:
    AnimFixture() : _previousRoot(engine::Resources::GetContentRoot())
    {
        engine::Resources::SetContentRoot(std::filesystem::path(TANKRAID_TESTS_DIR) / "platform/anim/fixtures");
        // A controller cached under the same path from another content root would otherwise be
        // returned.
        engine::AnimationControllerLoader::ClearCache();
        tank = MakeTank("Tank");
        animator = tank->GetComponent<engine::Animator>();
        recorder = tank->GetComponent<EventRecorder>();
    }
    ~AnimFixture() override
    {
        engine::Resources::SetContentRoot(_previousRoot);
        engine::AnimationControllerLoader::ClearCache();
    }
    // Body gets no renderer here; tests that look at sprites add their own.
    engine::GameObject* MakeTank(const char* name)
    {
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->AddComponent<EventRecorder>();
        o->AddComponent<engine::Animator>()->controller.path = "Animations/Tank";
        runtime->CreateGameObject("Body", &o->GetTransform());
        return o;
    }

    engine::GameObject* tank;
    engine::Animator* animator;
    EventRecorder* recorder;

private:
    std::filesystem::path _previousRoot;
};
