// Patrol: the turret swings of unmovable enemies, and the chain of short steps of movable
// ones, chosen by the walk detectors, with the return to the start by the half-way marker.
#include <vector>

#include "enemies/EnemyBodyScript.h"
#include "enemies/EnemyWalkDetectorScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/time/Time.h"

namespace {

// Index into detectorsArray and into _detectorScripts, which TakeDetectorScripts keeps in the same
// order.
constexpr int FRONT = 2;
constexpr float UNMOVABLE_SWING = 3.0f;
constexpr float STEP_TIME = 1.0f;
constexpr float ROTATING_TIME = 2.0f;
// Seconds for each of the two return legs. With the one-second turn before them a return takes
// about 1 + 5 + 5 = 11 seconds, whether or not the markers were reached.
constexpr float RETURN_TIME = 5.0f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Copies only x and y; the marker keeps its own z and with it its depth in the scene.
void PlaceOnBody(const engine::Ref<engine::GameObject>& marker, const engine::GameObject& body)
{
    if (!marker) return;
    engine::Vector3 at = body.GetTransform().GetPosition();
    marker->GetTransform().SetPosition({at.x, at.y, marker->GetTransform().GetPosition().z});
}

} // namespace

void EnemyBodyScript::StartPatrolMode()
{
    if (enemyMode != enemyModeEnum::Idle || !isEnemyCurrentlyPlayingTheGame) return;
    // Has to come before the assignment below, while enemyMode still holds the mode being left.
    StopCurrentEnemyModeToStartWIth(enemyModeEnum::Patrol);
    enemyMode = enemyModeEnum::Patrol;
    SetEnemyHarmless(false);
    if (isUnmovable) {
        SetDetectorsActivity(false);
        partolStatus = enemyPtrolStatusEnum::RotatingUnmovable;
        // Flipped before use: the initial 1 becomes 2, so the first swing goes to the right side,
        // the next patrol's to the left, and so on.
        _unmovablePatrolSide = _unmovablePatrolSide == 1 ? 2 : 1;
    } else {
        // The integer Range leaves out its upper bound, so the draw is 1, 2 or 3 and two patrols
        // in three come back; an enemy generated from a marker always does.
        isReturningToPatrolStartPlace = isGeneratedFromMarker || engine::Random::Range(1, 4) != 1;
        SetDetectorsActivity(true);
        partolStatus = enemyPtrolStatusEnum::Searching;
        if (enemyAnimator) enemyAnimator->Play("Patrol_Animation");
    }
    Show(patrolDestination, false);
    _patrolCounter = 0.0f;
    currentStep = 0;
    if (isReturningToPatrolStartPlace) PlaceOnBody(returnPartolDestination, GetGameObject());
}

engine::GameObject* EnemyBodyScript::SideOf(int side) const
{
    return side == 1 ? enemyLeftSide.Get() : enemyRightSide.Get();
}

// Runs one frame of the current phase. Phases end on elapsed time, not on arrival, so an enemy
// held up by an obstacle still moves on to the next phase. A movable enemy alternates between
// Searching, which takes a single frame, and a timed step or turn, until SetThePatrolStepDoned
// ends the chain.
void EnemyBodyScript::ExecutePatrolMode()
{
    using S = enemyPtrolStatusEnum;
    const float dt = engine::Time::DeltaTime();
    engine::GameObject* self = &GetGameObject();
    switch (partolStatus) {
    case S::RotatingUnmovable:
        _patrolCounter += dt;
        RotateEnemyTopTowards(SideOf(_unmovablePatrolSide), enemyPatrolSpeed);
        if (_patrolCounter > UNMOVABLE_SWING) StartIdleMode();
        return;
    case S::Searching: ChooseNextPatrolStep(); return;
    case S::Patroling:
        _patrolCounter += dt;
        SetDetectorsActivity(false);
        RotateEnemyTopTowards(patrolDestination.Get(), enemyPatrolSpeed + 0.5f);
        RotateTowardDestination(enemyPatrolSpeed, patrolDestination.Get(), self);
        MoveTowardsDestination(enemyPatrolSpeed, patrolDestination.Get());
        if (_patrolCounter > STEP_TIME) {
            _patrolCounter = 0.0f;
            SetThePatrolStepDoned();
        }
        return;
    case S::Rotating:
        _patrolCounter += dt;
        SetDetectorsActivity(false);
        RotateEnemyTopTowards(SideOf(_randomSide), enemyPatrolSpeed / 10.0f);
        RotateTowardDestination(0.5f, SideOf(_randomSide), self);
        if (_patrolCounter > ROTATING_TIME) {
            _patrolCounter = 0.0f;
            SetThePatrolStepDoned();
        }
        return;
    // Turns on the spot for a second before walking, and switches off the detectors that
    // SetThePatrolStepDoned has just switched on. From here to the start place no detector is
    // consulted.
    case S::StartReturningHalfway:
        _patrolCounter += dt;
        SetDetectorsActivity(false);
        RotateEnemyTopTowards(returnPartolHalfDestination.Get(), enemyPatrolSpeed);
        RotateTowardDestination(enemyPatrolSpeed, returnPartolHalfDestination.Get(), self);
        if (_patrolCounter > STEP_TIME) {
            _patrolCounter = 0.0f;
            partolStatus = S::ReturningHalfway;
        }
        return;
    case S::ReturningHalfway:
        _patrolCounter += dt;
        RotateEnemyTopTowards(returnPartolHalfDestination.Get(), enemyPatrolSpeed + 1.0f);
        RotateTowardDestination(4.0f * enemyPatrolSpeed, returnPartolHalfDestination.Get(), self);
        MoveTowardsDestination(enemyPatrolSpeed, returnPartolHalfDestination.Get());
        if (_patrolCounter > RETURN_TIME) {
            _patrolCounter = 0.0f;
            Show(returnPartolHalfDestination, false);
            partolStatus = S::ReturningToStart;
        }
        return;
    case S::ReturningToStart:
        _patrolCounter += dt;
        RotateEnemyTopTowards(returnPartolDestination.Get(), enemyPatrolSpeed + 1.0f);
        RotateTowardDestination(4.0f * enemyPatrolSpeed, returnPartolDestination.Get(), self);
        MoveTowardsDestination(enemyPatrolSpeed, returnPartolDestination.Get());
        if (_patrolCounter > RETURN_TIME) StartIdleMode();
        return;
    case S::NA: return;
    }
}

// Keeps straight on while the front detector is free, otherwise tries the detectors in random
// order until a free one turns up. Each pass of the loop either stops or removes one candidate, so
// there are at most five.
void EnemyBodyScript::ChooseNextPatrolStep()
{
    auto touched = [&](int index) {
        const size_t i = size_t(index);
        // A detector that is absent counts as touched, so no step is made in a direction that
        // cannot be checked.
        return i >= _detectorScripts.size() || !_detectorScripts[i] || _detectorScripts[i]->is_touched;
    };
    int chosen = -1;
    if (!touched(FRONT)) {
        chosen = FRONT;
    } else {
        std::vector<int> candidates{0, 1, 2, 3, 4};
        while (!candidates.empty()) {
            // Never the last position while more than one is left: the right detector is
            // taken only once every other one was found touched.
            const int position = candidates.size() == 1 ? 0 : engine::Random::Range(0, int(candidates.size()) - 1);
            if (!touched(candidates[size_t(position)])) {
                chosen = candidates[size_t(position)];
                break;
            }
            candidates.erase(candidates.begin() + position);
        }
    }
    if (chosen < 0) {
        // _patrolCounter needs no reset on this path: StartPatrolMode and SetThePatrolStepDoned
        // both zero it on entering Searching, which adds no time.
        partolStatus = enemyPtrolStatusEnum::Rotating;
        _randomSide = engine::Random::Range(1, 3);
        return;
    }
    partolStatus = enemyPtrolStatusEnum::Patroling;
    _patrolCounter = 0.0f;
    // The index is in range because touched() returned false for it, and both arrays have the same
    // length.
    if (patrolDestination && detectorsArray[size_t(chosen)]) {
        PlaceOnBody(patrolDestination, *detectorsArray[size_t(chosen)]);
        patrolDestination->SetActive(true);
    }
}

// Closes a step or a turn on the spot; both count. currentStep is compared before it grows: with
// enemyMaxPatrolDistance at 4, the third call sees 2 and places the half-way marker, and the fifth
// sees 4 and starts the return. A patrol that does not return is measured against
// enemyMaxPartolDist instead and ends in Idle where it stands.
void EnemyBodyScript::SetThePatrolStepDoned()
{
    partolStatus = enemyPtrolStatusEnum::Searching;
    Show(patrolDestination, false);
    _patrolCounter = 0.0f;
    SetDetectorsActivity(true);
    if (isReturningToPatrolStartPlace) {
        if (currentStep >= enemyMaxPatrolDistance) {
            partolStatus = enemyPtrolStatusEnum::StartReturningHalfway;
            Show(returnPartolDestination, true);
            Show(returnPartolHalfDestination, true);
            return;
        }
        if (currentStep == enemyMaxPatrolDistance / 2) PlaceOnBody(returnPartolHalfDestination, GetGameObject());
    } else if (currentStep >= enemyMaxPartolDist) {
        StartIdleMode();
        return;
    }
    ++currentStep;
}

// Brings the patrol state back to rest from whichever phase it was in, hiding all three markers
// and switching the detectors off.
void EnemyBodyScript::StopPatrolMode()
{
    partolStatus = enemyPtrolStatusEnum::NA;
    _patrolCounter = 0.0f;
    currentStep = 0;
    Show(patrolDestination, false);
    Show(returnPartolDestination, false);
    Show(returnPartolHalfDestination, false);
    SetDetectorsActivity(false);
}

void EnemyBodyScript::SetDetectorsActivity(bool givenStatus)
{
    // Changes only detectors whose state differs, since ExecutePatrolMode asks for the same state
    // on every frame of a step.
    for (auto& detector : detectorsArray)
        if (detector && detector->GetActiveSelf() != givenStatus) detector->SetActive(givenStatus);
}
