// The game's executable: play, headless runs and self-tests share it.
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "harness/MonkeyScript.h"
#include "harness/SessionDigest.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameLoop.h"
#include "platform/app/Log.h"
#include "platform/app/PrintableText.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Runtime.h"
#include "enemies/EnemyBodyScript.h"
#include "selftest/AutoPlayerScript.h"
#include "selftest/SelfTestRunScript.h"

namespace {
// The start menu is scene "0"; every level is built by the playable scene "1".
constexpr const char* MENU_SCENE = "0";
// Levels have no scene of their own: the number in GameManagerScript::staticSelectedCurrentScene
// picks the level, so it has to be set before this scene is loaded.
constexpr const char* PLAYABLE_SCENE = "1";
constexpr const char* BUILD_SETTINGS = "Prefabs/_Managers/Build Settings";

// The levels 1 to N this build has, from the build settings both scenes use.
int LevelsInThisBuild()
{
    const engine::GameObject* settings = engine::Resources::LoadTemplate(BUILD_SETTINGS);
    const auto* script = settings ? settings->GetComponent<ApplicationBuildSettingsScript>() : nullptr;
    // A missing template or script counts as 0 levels, which makes the check in main refuse any
    // positive --level.
    return script ? script->CheckedLevelsAmountInGame() : 0;
}
} // namespace

// Returns 2 for arguments it refuses, 0 after --help or --version, and otherwise what the loop's
// run returns. The refusals come before the loop is built, so a bad command line never starts the
// engine loop.
int main(int argc, char** argv)
{
    engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::cerr << "tankraid: " << engine::PrintableText(parsed.error) << "\nTry 'tankraid --help' for more information.\n";
        return 2;
    }
    const engine::CommandLineOptions& options = parsed.options;
    // Help and version are answered ahead of the checks on option combinations, so they still work
    // next to options that would be refused below.
    if (options.help) {
        std::cout << engine::CommandLine::HelpText("tankraid");
        return 0;
    }
    if (options.version) {
        std::cout << engine::Application::ProductName() << ' ' << engine::Application::Version() << '\n';
        return 0;
    }
    if (!options.selftest.empty() && !SelfTestRunScript::IsKnownKind(options.selftest)) {
        std::cerr << "tankraid: unknown self-test '" << options.selftest << "' (levels or build)\n";
        return 2;
    }
    // The built-in player and the self-tests drive the game by more than its input (they load
    // levels and end the run themselves), so what --record writes of them would not replay.
    if (!options.record.empty() && (options.autoplay || !options.selftest.empty())) {
        std::cerr << "tankraid: --record cannot record a run of " << (options.autoplay ? "--autoplay" : "--selftest")
                  << ": it is driven by more than its input and would not replay\n";
        return 2;
    }
    // --level wins over --from and --to. For example --level 4 --to 9 plays 4 to 4, --from 3 --to
    // 5 plays 3 to 5, and --from 3 alone plays 3 to 3. With none of them both ends are 0, which
    // --autoplay refuses.
    const int firstPlayed = options.level.value_or(options.from.value_or(0));
    const int lastPlayed = options.level ? *options.level : options.to.value_or(firstPlayed);
    if (options.autoplay && (firstPlayed < 1 || lastPlayed < firstPlayed)) {
        std::cerr << "tankraid: --autoplay needs --level N (from 1) or --from A --to B with A <= B\n";
        return 2;
    }
    // Set before the loop runs, so that it already holds when the first scene creates its enemies.
    EnemyBodyScript::staticHarmlessForTests = options.harmlessEnemies;
    // The parsed options stay as given; only this copy takes the monkey's watchdog time and seed.
    engine::CommandLineOptions runOptions = options;
    if (options.monkey) {
        runOptions.frameWatchdogSeconds = MonkeyScript::WATCHDOG_SECONDS;
        // The summary names the seed, so that any session can be run again.
        if (!runOptions.seed) runOptions.seed = std::random_device{}();
    }
    // Built from the copy, after the seed is settled, so that the loop and the monkey work from
    // the same number.
    engine::GameLoop loop(runOptions);
    loop.SetStateFingerprint(SessionDigest::Fingerprint);
    // Handed to Run next to the start callback. The monkey is looked up in the runtime because
    // Attach's result is not kept.
    const auto finish = [&options](engine::Runtime& runtime) {
        if (const auto* monkey = runtime.FindObjectOfType<MonkeyScript>()) std::cout << monkey->Summary() << std::endl;
        if (options.digest) std::cout << "State: " << SessionDigest::Describe(runtime) << std::endl;
    };
    // The modes are tried in order: self-test, then autoplay, then a chosen level or the menu. The
    // monkey is attached ahead of them, so it can accompany any of the three.
    return loop.Run([&options, &runOptions, firstPlayed, lastPlayed](engine::Runtime& runtime) {
        // The seed has a value here: the monkey branch above drew one if none was given.
        if (options.monkey) MonkeyScript::Attach(runtime, *options.monkey, *runOptions.seed);
        if (!options.selftest.empty()) {
            // The checkers wait in the start scene; the run walks on from there.
            engine::GameObject* run = runtime.CreateGameObject("Self Test Run");
            // Must come before the scene is loaded, or the load would take the object that steers
            // the run with it.
            runtime.DontDestroyOnLoad(run);
            auto* selfTest = run->AddComponent<SelfTestRunScript>();
            selfTest->kind = options.selftest;
            // 0 passes on that the bound was not given.
            selfTest->fromLevel = options.from.value_or(0);
            selfTest->toLevel = options.to.value_or(0);
            runtime.GetSystem<engine::SceneManager>().LoadSceneNow(MENU_SCENE);
            return;
        }
        if (options.autoplay) {
            engine::GameObject* player = runtime.CreateGameObject("Auto Player");
            runtime.DontDestroyOnLoad(player);
            auto* autoPlayer = player->AddComponent<AutoPlayerScript>();
            autoPlayer->fromLevel = firstPlayed;
            autoPlayer->toLevel = lastPlayed;
            GameManagerScript::staticSelectedCurrentScene = std::to_string(firstPlayed);
            runtime.GetSystem<engine::SceneManager>().LoadSceneNow(PLAYABLE_SCENE);
            return;
        }
        std::string scene = MENU_SCENE;
        if (options.level && *options.level > 0) {
            // Only a positive --level gets here; 0 or none leads to the menu. With 10 levels,
            // --level 12 logs the error, reports the run as failed and quits without loading a
            // scene.
            if (const int levels = LevelsInThisBuild(); *options.level > levels) {
                engine::Log::Error("There is no level " + std::to_string(*options.level) + ": this build has levels 1 to " +
                    std::to_string(levels));
                engine::Application::ReportRunFailure();
                engine::Application::Quit();
                return;
            }
            GameManagerScript::staticSelectedCurrentScene = std::to_string(*options.level);
            scene = PLAYABLE_SCENE;
        }
        // Without a scene there is nothing to run, so a failed load ends the game.
        if (!runtime.GetSystem<engine::SceneManager>().LoadSceneNow(scene)) engine::Application::Quit();
    }, finish);
}
