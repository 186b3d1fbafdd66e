#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"
#include "selftest/AutoPlayerGrid.h"

class EnemyBodyScript;
class GameManagerScript;
class PlayerControllerScript;
class PlayerRotationRefScript;

// The headless player: plays a range of levels through the gamepad a player would hold and
// the taps a player makes on the panels. On each level it plans a way over the level's cells
// to the three awards, in the cheapest order, and then to the finish; it drives along it
// under the real physics, shoots what blocks the way and whoever hits it, takes the continue
// offer once and watches its card to the end, and goes on through the result panel's NEXT,
// so each level starts from the save and the result the one before left. A lost level is
// restarted, as a player would, up to MAX_ATTEMPTS times. One summary line per attempt. Lives
// on an object kept across scene loads; quits with 0 when every level of the range was won
// at its first attempt, otherwise with 1.
class AutoPlayerScript : public engine::Component {
public:
    static constexpr const char* LEVEL_SCENE = "1";
    // Game seconds a level may take before the player gives up on it.
    static constexpr float LEVEL_TIME_LIMIT = 400.0f;
    static constexpr int EXIT_LOST = 1;
    static constexpr int EXIT_CANNOT_RUN = 2;
    static constexpr int MAX_ATTEMPTS = 5;

    int fromLevel = 1;
    int toLevel = 1;

    // One line per attempt: "Level 5: Succeded, awards 3/3, 41.2 s, health 100, shots 3,
    // attempt 1, deaths 1 (tower 12)", each death with what killed and the rounds still loaded.
    struct LevelResult {
        int level = 0;
        std::string result;
        int awards = 0;
        float seconds = 0.0f;
        float health = 0.0f;
        int shots = 0;
        int attempt = 1;
        std::vector<std::string> deaths;
        bool IsWon() const { return result == "Succeded" && awards == 3; }
        std::string Summary() const;
    };
    const std::vector<LevelResult>& GetResults() const { return _results; }

    void Start() override;
    void Update() override;

private:
    struct Target {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 position;
    };

    // What comes after an attempt: the next level, the same again, or the end of the run.
    enum class Next { None, Onward, Again, Finish };

    bool BeginLevel();
    void Play();
    void RecordAttempt(const std::string& result);
    void NoteDeath();
    std::string KillerNear(engine::Vector2 position) const;
    int RoundsLoaded() const;
    // Panels, cards and taps (AutoPlayerAnswers.cpp).
    bool IsScreenAsking() const;
    void AnswerScreen();
    std::optional<engine::Vector2> ReachableButton(const std::string& namePart) const;
    bool TapButton(const std::string& namePart);
    bool TapCardClose();
    void MoveTap();
    void AwaitScene();
    void EndRun();
    void PlanRoute();
    void Replan();
    void Drive();
    void Steer(engine::Vector2 direction, float deflection);
    void PressFire();
    bool IsTargetReached(const Target& target) const;
    engine::Vector2 LookAhead(engine::Vector2 position);
    void CheckProgress(engine::Vector2 position);
    EnemyBodyScript* FoeToFight(engine::Vector2 position) const;
    void Fight(engine::Vector2 position, engine::Vector2 foe);
    void SeekSuppliesWhenShort(engine::Vector2 position);
    bool SeekSupply(engine::Vector2 position, const char* kind, float detour);
    static bool IsSupply(const engine::GameObject& pickup, const char* kind);
    bool IsArmed() const;
    void Aim(engine::Vector2 position, engine::Vector2 at);
    engine::Vector2 PlayerPosition() const;

    int _level = 0;
    engine::Ref<GameManagerScript> _gameManager;
    engine::Ref<PlayerControllerScript> _player;
    engine::Ref<PlayerRotationRefScript> _rotation;
    std::optional<AutoPlayerGrid> _grid;
    std::vector<Target> _route;
    std::vector<engine::Vector2> _path;
    size_t _pathIndex = 0;
    int _framesInLevel = 0;
    int _framesWithoutPlayer = 0;
    int _framesWithoutHealth = 0;
    int _shots = 0;
    bool _fireHeld = false;
    bool _fireReleasing = false;
    bool _cycleHeld = false;
    float _supplyLookIn = 0.0f;
    float _lastHealth = 0.0f;
    float _attackedFor = 0.0f;
    float _aimingFor = 0.0f;
    float _fightingFor = 0.0f;
    float _restFromFightFor = 0.0f;
    engine::Ref<EnemyBodyScript> _foe;
    float _foeHealth = 0.0f;
    engine::Vector2 _progressMark;
    float _progressClock = 0.0f;
    int _stuckCount = 0;
    bool _levelOver = false;
    int _attempt = 1;
    Next _next = Next::None;
    bool _attemptOver = false;
    bool _awaitingScene = false;
    int _framesAwaiting = 0;
    bool _wasAlive = true;
    std::vector<std::string> _deaths;
    int _continueAskedFrames = -1;
    int _tapFrames = -1;
    engine::Vector2 _tapPoint;
    std::vector<LevelResult> _results;
};
