#include "selftest/AutoPlayerScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "player/PlayerRotationRefScript.h"
#include "world/CollectableObjectScript.h"
#include "selftest/AutoPlayerFight.h"

namespace {
constexpr int PAD = 0;
// Frames for the level to settle before its cells are scanned.
constexpr int SETTLE_FRAMES = 10;
// The vehicle's body is a circle of 0.37; a little more keeps the way clear of scraping.
constexpr float SCAN_RADIUS = 0.4f;
constexpr float REACHED_DISTANCE = 0.3f;
constexpr float LOOK_AHEAD = 2.5f;
// A stick at its rim runs while energy lasts, and drives at the plain speed after.
constexpr float FULL_DEFLECTION = 1.0f;
// Short of running, and far enough for the turret to turn the way the stick points: a
// smaller push puts the vehicle's target inside its reverse sensor and backs it up.
constexpr float AIMING_DEFLECTION = 0.85f;
constexpr float AIM_TOLERANCE_DEGREES = 8.0f;
constexpr float MAX_TURN_DEGREES = 60.0f;
constexpr float PROGRESS_PERIOD = 1.5f;
constexpr float PROGRESS_DISTANCE = 0.4f;
constexpr float ATTACK_MEMORY_SECONDS = 3.0f;
constexpr float FOE_RANGE = 10.0f;
// An enemy that has not noticed the vehicle is taken on only this near: farther ones are
// left alone unless they shoot.
constexpr float CALM_FOE_RANGE = 8.0f;
constexpr float HOSTILE_PREFERENCE = 4.0f;
// Below this health the way turns aside to a health supply no farther than the detour.
constexpr float LOW_HEALTH = 50.0f;
constexpr float HEALTH_DETOUR = 40.0f;
// With every magazine empty the vehicle cannot fight back, so a weapon supply is worth more.
constexpr float WEAPON_DETOUR = 60.0f;
constexpr float SUPPLY_LOOK_SECONDS = 2.0f;
constexpr float SIGHT_SHORTFALL = 1.0f;
constexpr float MAX_FIGHT_SECONDS = 10.0f;
constexpr float FIGHT_REST_SECONDS = 4.0f;
constexpr int MAX_STUCK_REPLANS = 12;
// Frames a scene may take to come, an advertisement and the loading panel included.
constexpr int NO_LEVEL_FRAMES = 60 * 60;
constexpr size_t NEAREST_WINDOW = 12;
// Frame limits that hold while the game's time stands still.
constexpr int LEVEL_FRAME_LIMIT = static_cast<int>(AutoPlayerScript::LEVEL_TIME_LIMIT * 60 * 1.5f);
// The continue offer's card included.
constexpr int DEAD_FRAMES = 60 * 60;
constexpr float MAX_AIMING_SECONDS = 4.0f;
constexpr float GIVE_UP_RADIUS = 1.5f;

std::string Seconds(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}
} // namespace

std::string AutoPlayerScript::LevelResult::Summary() const
{
    std::string text = "Level " + std::to_string(level) + ": " + result + ", awards " + std::to_string(awards) +
        "/3, " + Seconds(seconds) + " s, health " + std::to_string(static_cast<int>(std::lround(health))) +
        ", shots " + std::to_string(shots) + ", attempt " + std::to_string(attempt) + ", deaths " +
        std::to_string(deaths.size());
    for (size_t i = 0; i < deaths.size(); ++i) text += (i ? ", " : " (") + deaths[i];
    return deaths.empty() ? text : text + ")";
}

void AutoPlayerScript::Start() { _level = fromLevel; }

engine::Vector2 AutoPlayerScript::PlayerPosition() const
{
    return engine::Vector2(_player->GetTransform().GetPosition());
}

void AutoPlayerScript::Update()
{
    if (_levelOver) return;
    if (_awaitingScene) {
        // The old scene stays until the new one is loaded; an advertisement may come first.
        if (_gameManager) {
            AnswerScreen();
            if (++_framesAwaiting > NO_LEVEL_FRAMES) RecordAttempt("no level built"), EndRun();
            return;
        }
        _awaitingScene = false;
        _player = nullptr;
    }
    if (!_player && !BeginLevel()) {
        if (++_framesWithoutPlayer > NO_LEVEL_FRAMES) RecordAttempt("no level built"), EndRun();
        return;
    }
    _framesWithoutPlayer = 0;
    if (++_framesInLevel == SETTLE_FRAMES) PlanRoute();
    if (_framesInLevel < SETTLE_FRAMES || _levelOver) return;
    Play();
}

void AutoPlayerScript::Play()
{
    const GameManagerScript* manager = _gameManager.Get();
    if (!manager) return RecordAttempt("no game manager"), EndRun();
    NoteDeath();
    if (!_attemptOver) {
        switch (manager->gameStatus) {
        case gameStatusEnum::Succeded: RecordAttempt("Succeded"); break;
        case gameStatusEnum::NotSucceded: RecordAttempt("NotSucceded"); break;
        case gameStatusEnum::GameOver: RecordAttempt("GameOver"); break;
        case gameStatusEnum::Play:
            // Out of health, the game waits on the continue offer with its time frozen.
            _framesWithoutHealth = _player->playerHealth > 0.0f ? 0 : _framesWithoutHealth + 1;
            if (manager->playedTime > LEVEL_TIME_LIMIT || _framesInLevel > LEVEL_FRAME_LIMIT)
                RecordAttempt("timed out");
            else if (_framesWithoutHealth > DEAD_FRAMES)
                RecordAttempt("GameOver");
            break;
        }
    }
    if (_attemptOver || IsScreenAsking()) {
        // Hands off the stick and the fire button while the game asks something on screen.
        Steer({}, 0.0f);
        auto& input = GetRuntime().GetSystem<engine::InputSystem>();
        input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_A, false);
        input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
        _fireHeld = _cycleHeld = false;
        // The last level's result panel comes after the save: the run is complete.
        if (_next == Next::Finish && ReachableButton(LocalizationScript::BUTTON_RESTART)) return EndRun();
        if (_attemptOver && ++_framesAwaiting > NO_LEVEL_FRAMES) {
            std::cout << "Level " << _level << ": the panels gave no way on" << std::endl;
            return EndRun();
        }
        return AnswerScreen();
    }
    Drive();
}

void AutoPlayerScript::NoteDeath()
{
    const bool alive = _player->playerHealth > 0.0f;
    if (_wasAlive && !alive)
        _deaths.push_back(KillerNear(PlayerPosition()) + " " + std::to_string(RoundsLoaded()));
    _wasAlive = alive;
}

std::string AutoPlayerScript::KillerNear(engine::Vector2 position) const
{
    // The nearest enemy that was attacking; bullets leave no name behind.
    const EnemyBodyScript* nearest = nullptr;
    float best = 0.0f;
    for (const EnemyBodyScript* enemy : GetRuntime().FindObjectsOfType<EnemyBodyScript>()) {
        if (enemy->enemyMode != enemyModeEnum::Attack && enemy->enemyMode != enemyModeEnum::Focus) continue;
        const float distance = (engine::Vector2(enemy->GetTransform().GetPosition()) - position).Magnitude();
        if (!nearest || distance < best) nearest = enemy, best = distance;
    }
    if (!nearest) return "unseen";
    const engine::GameObject* container = nearest->enemyContainerRef.Get();
    if (container && container->name.find("Tower Boss") != std::string::npos) return "tower-boss";
    if (nearest->isTowerEnemy) return "tower";
    if (nearest->isBossEnemy) return "boss";
    return nearest->isUnmovable ? "emplacement" : "tank";
}

int AutoPlayerScript::RoundsLoaded() const
{
    const PlayerControllerScript& p = *_player;
    return p.bulletsAmountWeapon_A + p.bulletsAmountWeapon_B + p.bulletsAmountWeapon_C + p.bulletsAmountWeapon_D;
}

bool AutoPlayerScript::BeginLevel()
{
    engine::Runtime& runtime = GetRuntime();
    engine::GameObject* body = runtime.Find(PlayerControllerScript::PLAYER_BODY);
    _player = body ? body->GetComponent<PlayerControllerScript>() : nullptr;
    _gameManager = runtime.FindObjectOfType<GameManagerScript>();
    _rotation = runtime.FindObjectOfType<PlayerRotationRefScript>();
    if (!_player) return false;
    // The level the game built: a player's taps lead there, not a count of them.
    if (_gameManager && _gameManager->currentSceneNumber > 0) _level = _gameManager->currentSceneNumber;
    _framesInLevel = 0;
    _framesWithoutHealth = 0;
    _framesAwaiting = 0;
    _shots = 0;
    _stuckCount = 0;
    _attackedFor = 0.0f;
    _aimingFor = 0.0f;
    _fightingFor = 0.0f;
    _restFromFightFor = 0.0f;
    _supplyLookIn = 0.0f;
    _lastHealth = _player->playerHealth;
    _wasAlive = true;
    _deaths.clear();
    _continueAskedFrames = -1;
    _attemptOver = false;
    _next = Next::None;
    _route.clear();
    _path.clear();
    return true;
}

void AutoPlayerScript::PlanRoute()
{
    engine::Runtime& runtime = GetRuntime();
    const engine::GameObject* topLeft = runtime.Find("Camera Limit Top-Left");
    const engine::GameObject* bottomRight = runtime.Find("Camera Limit Bottom-Right");
    if (!topLeft || !bottomRight) return RecordAttempt("no camera limits"), EndRun();
    const engine::Vector3 tl = topLeft->GetTransform().GetPosition();
    const engine::Vector3 br = bottomRight->GetTransform().GetPosition();
    _grid = AutoPlayerGrid::Scan({tl.x - 1.0f, br.y - 1.0f}, {br.x + 1.0f, tl.y + 1.0f}, _player->GetGameObject(),
        SCAN_RADIUS);

    // The awards in the order that makes the whole way, finish included, cheapest.
    std::vector<Target> awards;
    for (engine::GameObject* award : runtime.FindGameObjectsWithTag("Cheese"))
        awards.push_back({award, engine::Vector2(award->GetTransform().GetPosition())});
    engine::GameObject* finish = runtime.FindWithTag("Finish");
    const auto start = _grid->NearestOpen(_grid->CellOf(PlayerPosition()));
    std::vector<AutoPlayerGrid::Point> stops{start};
    for (const Target& a : awards) stops.push_back(_grid->NearestOpen(_grid->CellOf(a.position)));
    std::vector<std::vector<float>> costs;
    for (const auto& stop : stops) costs.push_back(_grid->CostsFrom(stop));
    std::vector<size_t> order(awards.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<size_t> best = order;
    float bestCost = -1.0f;
    do {
        float total = 0.0f;
        size_t from = 0;
        for (size_t i : order) {
            const float leg = _grid->CostAt(costs[from], stops[i + 1]);
            total = leg < 0.0f || total < 0.0f ? -1.0f : total + leg;
            from = i + 1;
        }
        if (total >= 0.0f && (bestCost < 0.0f || total < bestCost)) bestCost = total, best = order;
    } while (std::next_permutation(order.begin(), order.end()));
    for (size_t i : best) _route.push_back(awards[i]);
    if (finish) _route.push_back({finish, engine::Vector2(finish->GetTransform().GetPosition())});
    Replan();
}

void AutoPlayerScript::Replan()
{
    _path.clear();
    _pathIndex = 0;
    if (!_grid || _route.empty()) return;
    const Target& target = _route.front();
    _grid->SetFinishOpen(target.object && target.object->CompareTag("Finish"));
    const auto from = _grid->NearestOpen(_grid->CellOf(PlayerPosition()));
    const auto to = _grid->NearestOpen(_grid->CellOf(target.position));
    _path = _grid->Path(from, to);
    _path.push_back(target.position);
    _progressMark = PlayerPosition();
    _progressClock = 0.0f;
}

bool AutoPlayerScript::IsTargetReached(const Target& target) const
{
    // A pickup switches its collider off at once and goes a little later.
    const engine::GameObject* object = target.object.Get();
    const auto* collider = object ? object->GetComponentInChildren<engine::Collider2D>() : nullptr;
    return !object || object->IsDestroying() || !object->GetActiveInHierarchy() || !collider || !collider->GetEnabled();
}

void AutoPlayerScript::Drive()
{
    const engine::Vector2 position = PlayerPosition();
    // Awards go once they are picked up; the finish ends the level by itself.
    while (!_route.empty() && IsTargetReached(_route.front())) {
        _route.erase(_route.begin());
        Replan();
    }
    auto& input = GetRuntime().GetSystem<engine::InputSystem>();
    // A button changes once a frame and the input queues what comes faster, so a press
    // and its release take a frame each: a queue of them would go on pressing later, on
    // whatever panel is up by then.
    _fireReleasing = _fireHeld;
    if (_fireHeld) {
        input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_A, false);
        _fireHeld = false;
    }
    // An empty magazine: on to the next weapon, one press at a time.
    const bool cycle = !_cycleHeld && _player->bulletsAmount <= 0;
    input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, cycle);
    _cycleHeld = cycle;
    if (_player->playerHealth < _lastHealth) _attackedFor = ATTACK_MEMORY_SECONDS;
    _lastHealth = _player->playerHealth;
    _attackedFor = std::max(0.0f, _attackedFor - engine::Time::DeltaTime());
    // A fight has a time limit, so that a foe out of reach does not hold the vehicle forever.
    _restFromFightFor = std::max(0.0f, _restFromFightFor - engine::Time::DeltaTime());
    // Unarmed, closing in on a foe only draws its fire.
    if (_restFromFightFor <= 0.0f && IsArmed()) {
        if (EnemyBodyScript* foe = FoeToFight(position)) {
            if (foe != _foe.Get()) _foe = foe, _fightingFor = 0.0f, _foeHealth = foe->enemyHealth;
            _fightingFor += engine::Time::DeltaTime();
            if (_fightingFor > MAX_FIGHT_SECONDS) {
                // A foe the shots wear down is fought on; one they do not reach is left a while.
                if (foe->enemyHealth >= _foeHealth) _restFromFightFor = FIGHT_REST_SECONDS;
                _fightingFor = 0.0f;
                _foeHealth = foe->enemyHealth;
            }
            return Fight(position, engine::Vector2(foe->GetTransform().GetPosition()));
        }
    }
    _fightingFor = 0.0f;
    SeekSuppliesWhenShort(position);
    if (_route.empty() || _path.empty()) return Steer({}, 0.0f);

    // On from the point of the way nearest to the vehicle, which the physics may have carried
    // past a point without touching it.
    size_t nearest = _pathIndex;
    for (size_t i = _pathIndex; i < std::min(_path.size(), _pathIndex + NEAREST_WINDOW); ++i)
        if ((_path[i] - position).Magnitude() < (_path[nearest] - position).Magnitude()) nearest = i;
    _pathIndex = nearest;
    if (_pathIndex + 1 < _path.size() && (_path[_pathIndex] - position).Magnitude() < REACHED_DISTANCE) ++_pathIndex;
    const engine::Vector2 aim = LookAhead(position);
    const engine::Vector2 offset = aim - position;
    if (offset.Magnitude() < 1e-3f) return Steer({}, 0.0f);
    // Something that bullets clear stands in the way: face it and fire.
    const auto next = _grid->CellOf(_path[_pathIndex]);
    if (_grid->At(next.x, next.y) == AutoPlayerGrid::Cell::Shootable && (_path[_pathIndex] - position).Magnitude() < 1.5f) {
        _aimingFor += engine::Time::DeltaTime();
        if (_aimingFor < MAX_AIMING_SECONDS) return Aim(position, _path[_pathIndex]);
        // It does not fall: treat it as a wall and go round.
        _grid->BlockShootableAround(_path[_pathIndex], GIVE_UP_RADIUS);
        _aimingFor = 0.0f;
        return Replan();
    }
    _aimingFor = 0.0f;
    Steer(offset / offset.Magnitude(), FULL_DEFLECTION);
    CheckProgress(position);
}

void AutoPlayerScript::SeekSuppliesWhenShort(engine::Vector2 position)
{
    _supplyLookIn -= engine::Time::DeltaTime();
    if (_supplyLookIn > 0.0f) return;
    _supplyLookIn = SUPPLY_LOOK_SECONDS;
    if (_player->playerHealth < LOW_HEALTH && SeekSupply(position, "Health", HEALTH_DETOUR)) return;
    if (!IsArmed()) SeekSupply(position, "Weapon", WEAPON_DETOUR);
}

bool AutoPlayerScript::SeekSupply(engine::Vector2 position, const char* kind, float detour)
{
    if (!_route.empty() && _route.front().object && IsSupply(*_route.front().object, kind)) return true;
    const auto from = _grid->NearestOpen(_grid->CellOf(position));
    const std::vector<float> costs = _grid->CostsFrom(from);
    const CollectableObjectScript* nearest = nullptr;
    float nearestCost = detour / AutoPlayerGrid::CELL;
    for (const CollectableObjectScript* pickup : GetRuntime().FindObjectsOfType<CollectableObjectScript>()) {
        if (!pickup->IsIntact() || !IsSupply(pickup->GetGameObject(), kind)) continue;
        const engine::Vector2 at(pickup->GetTransform().GetPosition());
        const float cost = _grid->CostAt(costs, _grid->NearestOpen(_grid->CellOf(at)));
        if (cost >= 0.0f && cost < nearestCost) nearest = pickup, nearestCost = cost;
    }
    if (!nearest) return false;
    _route.insert(_route.begin(), {&nearest->GetGameObject(), engine::Vector2(nearest->GetTransform().GetPosition())});
    Replan();
    return true;
}

bool AutoPlayerScript::IsSupply(const engine::GameObject& pickup, const char* kind)
{
    return pickup.name.find(kind) != std::string::npos;
}

bool AutoPlayerScript::IsArmed() const
{
    const PlayerControllerScript& p = *_player;
    return p.bulletsAmount > 0 || p.bulletsAmountWeapon_A > 0 || p.bulletsAmountWeapon_B > 0 ||
        p.bulletsAmountWeapon_C > 0 || p.bulletsAmountWeapon_D > 0;
}

engine::Vector2 AutoPlayerScript::LookAhead(engine::Vector2 position)
{
    size_t chosen = _pathIndex;
    for (size_t i = _pathIndex + 1; i < _path.size(); ++i) {
        if ((_path[i] - position).Magnitude() > LOOK_AHEAD) break;
        if (_grid->IsClearLine(position, _path[i])) chosen = i;
    }
    return _path[chosen];
}

void AutoPlayerScript::CheckProgress(engine::Vector2 position)
{
    _progressClock += engine::Time::DeltaTime();
    if ((position - _progressMark).Magnitude() > PROGRESS_DISTANCE) {
        _progressMark = position;
        _progressClock = 0.0f;
        return;
    }
    if (_progressClock < PROGRESS_PERIOD) return;
    // Held up by something the scan did not see: fire at it, then go round it.
    PressFire();
    if (++_stuckCount <= MAX_STUCK_REPLANS && _pathIndex < _path.size()) {
        const auto blocking = _grid->CellOf(_path[_pathIndex]);
        if (_grid->At(blocking.x, blocking.y) == AutoPlayerGrid::Cell::Free)
            _grid->Set(blocking.x, blocking.y, AutoPlayerGrid::Cell::Shootable);
    }
    Replan();
}

EnemyBodyScript* AutoPlayerScript::FoeToFight(engine::Vector2 position) const
{
    // Any enemy on screen with a clear line to it, those that attack or look out first: the
    // bullets fly as far as the view, and one shot first is one that does not shoot back.
    EnemyBodyScript* chosen = nullptr;
    float best = 0.0f;
    for (EnemyBodyScript* enemy : GetRuntime().FindObjectsOfType<EnemyBodyScript>()) {
        if (enemy->enemyMode == enemyModeEnum::Dead || !enemy->enemyRendererRef ||
            !enemy->enemyRendererRef->IsVisible())
            continue;
        const engine::Vector2 at(enemy->GetTransform().GetPosition());
        const engine::Vector2 offset = at - position;
        const float distance = offset.Magnitude();
        if (distance >= FOE_RANGE || distance < 1e-3f) continue;
        // Clear up to the enemy's own cells.
        if (!_grid->IsClearShot(position, at - offset / distance * SIGHT_SHORTFALL)) continue;
        // Harmless enemies attack nobody, however they look, and are left alone unless they hurt.
        const bool harmless = EnemyBodyScript::staticHarmlessForTests;
        const bool hostile =
            !harmless && (enemy->enemyMode == enemyModeEnum::Attack || enemy->enemyMode == enemyModeEnum::Focus);
        if (!hostile && _attackedFor <= 0.0f && (harmless || distance > CALM_FOE_RANGE)) continue;
        const float score = distance - (hostile ? HOSTILE_PREFERENCE : 0.0f);
        if (!chosen || score < best) chosen = enemy, best = score;
    }
    return chosen;
}

void AutoPlayerScript::Fight(engine::Vector2 position, engine::Vector2 foe)
{
    AutoPlayerFight::Situation situation;
    situation.position = position;
    situation.foe = foe;
    const engine::GameObject* turret = _rotation ? _rotation->groupTopContainer.Get() : nullptr;
    situation.hullDegrees = _rotation ? _rotation->GetTransform().GetRotation() : 0.0f;
    situation.turretDegrees = turret ? turret->GetTransform().GetRotation() : situation.hullDegrees;
    const AutoPlayerFight::Move move = AutoPlayerFight::Decide(situation, *_grid);
    Steer(move.direction, move.deflection);
    if (move.fire) PressFire();
    _progressMark = position;
    _progressClock = 0.0f;
}

void AutoPlayerScript::Aim(engine::Vector2 position, engine::Vector2 at)
{
    const engine::Vector2 offset = at - position;
    if (offset.Magnitude() < 1e-3f) return;
    const float bearing = std::atan2(offset.y, offset.x) * engine::Mathf::Rad2Deg;
    // Steering far behind the hull backs the vehicle up with the turret to the front, so
    // the hull is turned round a little at a time.
    const float hull = _rotation ? _rotation->GetTransform().GetRotation() : bearing;
    const float heading =
        (hull + engine::Mathf::Clamp(engine::Mathf::DeltaAngle(hull, bearing), -MAX_TURN_DEGREES, MAX_TURN_DEGREES)) *
        engine::Mathf::Deg2Rad;
    Steer({std::cos(heading), std::sin(heading)}, AIMING_DEFLECTION);
    const engine::GameObject* turret = _rotation ? _rotation->groupTopContainer.Get() : nullptr;
    const float facing = turret ? turret->GetTransform().GetRotation() : bearing;
    if (std::abs(engine::Mathf::DeltaAngle(facing, bearing)) < AIM_TOLERANCE_DEGREES) PressFire();
    _progressMark = position;
    _progressClock = 0.0f;
}

void AutoPlayerScript::Steer(engine::Vector2 direction, float deflection)
{
    auto& input = GetRuntime().GetSystem<engine::InputSystem>();
    input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, direction.x * deflection);
    // The stick's y grows downwards.
    input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_LEFTY, -direction.y * deflection);
}

void AutoPlayerScript::PressFire()
{
    if (_fireHeld || _fireReleasing) return;
    GetRuntime().GetSystem<engine::InputSystem>().InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_A, true);
    _fireHeld = true;
    ++_shots;
}

void AutoPlayerScript::RecordAttempt(const std::string& result)
{
    LevelResult r;
    r.level = _level;
    r.result = result;
    r.attempt = _attempt;
    if (const GameManagerScript* manager = _gameManager.Get()) {
        r.awards = manager->collectedAwardsAmount;
        r.seconds = manager->playedTime;
    }
    r.health = _player ? _player->playerHealth : 0.0f;
    r.shots = _shots;
    r.deaths = _deaths;
    _results.push_back(r);
    std::cout << r.Summary() << std::endl;
    _attemptOver = true;
    _framesAwaiting = 0;
    const bool finished = result == "Succeded";
    if (finished) {
        _attempt = 1;
        _next = _level < toLevel ? Next::Onward : Next::Finish;
    } else if (_attempt < MAX_ATTEMPTS && (result == "GameOver" || result == "NotSucceded" || result == "timed out")) {
        ++_attempt;
        _next = Next::Again;
    } else {
        _next = Next::Finish;
    }
}

void AutoPlayerScript::EndRun()
{
    _levelOver = true;
    Steer({}, 0.0f);
    int won = 0, levels = 0;
    for (const LevelResult& r : _results)
        if (r.attempt == 1) ++levels, won += r.IsWon();
    const int range = toLevel - fromLevel + 1;
    std::cout << "Won " << won << " of " << range << " levels" << std::endl;
    engine::Application::Quit(won == range && levels == range ? 0 : EXIT_LOST);
}
