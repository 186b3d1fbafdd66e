#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ATC_FunctionalityScript;

// Runs a build self-test from the command line: switches the dormant checker of each
// scene on, lets it run, prints its final summary and quits with 0 exactly when it passed
// (1 when it failed, 2 when it cannot run). Lives on an object kept across scene loads.
class SelfTestRunScript : public engine::Component {
public:
    static constexpr const char* KIND_LEVELS = "levels";
    static constexpr const char* KIND_BUILD = "build";
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_CANNOT_RUN = 2;

    // Which checks: KIND_LEVELS or KIND_BUILD.
    std::string kind;
    // The levels walked; 0 for the first and last of the game.
    int fromLevel = 0;
    int toLevel = 0;

    static bool IsKnownKind(const std::string& kind) { return kind == KIND_LEVELS || kind == KIND_BUILD; }

    void Update() override;

private:
    void RunBuildChecks();
    void RunLevelChecks();
    void Finish(const std::string& summary, bool passed);

    engine::Ref<ATC_FunctionalityScript> _switchedOn;
    bool _finished = false;
};
