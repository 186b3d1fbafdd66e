/*
 * Runs one self-test by polling from Update: it finds the scene's checker, switches it on, waits
 * until it shows a result, then prints that and quits with a matching code. A build run needs a
 * single checker, while a level run switches on a new one in each scene until the last level is
 * reached. Setting _finished ends the polling, after a result as well as after an error.
 */
#include "selftest/SelfTestRunScript.h"

#include <iostream>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "selftest/ATC_FunctionalityScript.h"
#include "selftest/ATC_ProductionBuildScript.h"

void SelfTestRunScript::Update()
{
    if (_finished) return;
    if (kind == KIND_BUILD) RunBuildChecks();
    else RunLevelChecks();
}

void SelfTestRunScript::Finish(const std::string& summary, bool passed)
{
    _finished = true;
    std::cout << summary << std::endl;
    engine::Application::Quit(passed ? 0 : EXIT_FAILED);
}

void SelfTestRunScript::RunBuildChecks()
{
    auto* checker = GetRuntime().FindObjectOfType<ATC_ProductionBuildScript>(true);
    if (!checker) {
        engine::Log::Error("No production build checker in the scene");
        _finished = true;
        engine::Application::Quit(EXIT_CANNOT_RUN);
        return;
    }
    // The checker is switched on just while it has no result, so one that is inactive after
    // finishing is not started again.
    if (!checker->GetGameObject().GetActiveSelf() && !checker->HasShownResult()) checker->GetGameObject().SetActive(true);
    if (checker->HasShownResult())
        Finish(checker->ResultText(), SelfTestTally::IsPassed(ATC_ProductionBuildScript::Counters()));
}

void SelfTestRunScript::RunLevelChecks()
{
    engine::Runtime& runtime = GetRuntime();
    auto* checker = runtime.FindObjectOfType<ATC_FunctionalityScript>(true);
    const auto* settings = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    // Without settings the count is 0, and then every range is refused below.
    const int levels = settings ? settings->levelsAmountInGame : 0;
    // Zero or less picks the default: in a game of 20 levels, 0 and 0 give 1 to 20, and 5 and 0
    // give 5 to 20.
    const int first = fromLevel > 0 ? fromLevel : 1;
    const int last = toLevel > 0 ? toLevel : levels;
    if (!checker || first > last || last > levels) {
        engine::Log::Error(checker ? "Levels " + std::to_string(first) + " to " + std::to_string(last) +
                                         " are not a range of this game's " + std::to_string(levels) + " levels"
                                   : "No level checker in the scene");
        _finished = true;
        engine::Application::Quit(EXIT_CANNOT_RUN);
        return;
    }
    // A checker other than the remembered one means a new scene, so each is set up once. Its
    // fields are filled before SetActive, so that they are in place when it starts running.
    if (checker != _switchedOn.Get()) {
        _switchedOn = checker;
        checker->isAutomatic = true;
        checker->canSelectStart = true;
        checker->startLevelNr = first;
        checker->endLevelNr = last;
        checker->GetGameObject().SetActive(true);
        return;
    }
    // A result on an earlier level does not end the run: with last at 3, those of scenes 1 and 2
    // are passed over. The counters add up over the levels, so one failure on level 1 still fails
    // the whole run.
    const auto* manager = runtime.FindObjectOfType<GameManagerScript>();
    // The level this scene was built for; the checker moves the current number on already.
    if (checker->HasShownResult() && manager && GameManagerScript::SceneNumberOf(manager->currentLevelName) >= last)
        Finish(checker->ResultText(), SelfTestTally::IsPassed(ATC_FunctionalityScript::Counters()));
}
