/*
 * Carries an object along one tile's path after another: Advance grows a normalised progress,
 * UpdateSimulatedPosition turns it into a path point and, when asked, turns and moves the object.
 * AttachTo is where a path is picked and the progress and speed for it are derived, so the
 * handover at a path's end goes through it too. The director's start and complete events switch
 * the movement on and off, and OnDisable takes back what OnEnable subscribed.
 */
#include "combat/battlefield/BattlefieldPathFollower.h"

#include <algorithm>
#include <cmath>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Vector3;

namespace {

Vector3 Flat(Vector3 pV) { return {pV.x, 0, pV.z}; }

}  // namespace

BattlefieldPathFollower::BattlefieldPathFollower()
    : OnAttachToTile(std::make_shared<library::ActionSet<BattlefieldEnvironmentTile*>>()) {}

// The offset is kept in the object's own axes, so it turns with the object; flattening after the
// rotation drops the height a pitched object would add.
Vector3 BattlefieldPathFollower::TransformedSimulatedOffset() const {
  const engine::Transform* own = transform();
  const Vector3 forward = own->rotation() * Vector3::forward();
  const Vector3 right = own->rotation() * Vector3::right();
  return Flat(forward * simulatedOffsetFromPath.z + right * simulatedOffsetFromPath.x);
}

bool BattlefieldPathFollower::AttachTo(BattlefieldEnvironmentTile* pEnvironmentPiece) {
  if (!pEnvironmentPiece) return false;
  // A tile without a path leaves attachedPath null while attachedEnvironment still names the
  // previous tile; Advance then does nothing until an attach succeeds.
  attachedPath = PreferredPathTags.empty() ? pEnvironmentPiece->GetAnyRandomPath()
                                           : pEnvironmentPiece->GetRandomBestMatchingPaths(PreferredPathTags);
  if (!attachedPath) return false;
  attachedEnvironment = pEnvironmentPiece;
  // The progress starts at the path point nearest to the object, not at 0, so a follower placed
  // halfway along a tile goes on from there.
  movementProgress = attachedPath->GetClosestNormalizedPosFromPoint(transform()->position());
  UpdateSimulatedPosition(0);
  // Progress is a share of the path, so a speed in metres is divided by the length: 5 metres per
  // second on a path of 20 gives 0.25, or 4 seconds for the whole path.
  if (VelocityType == SpeedType::MetersPerSecond) {
    const float length = attachedPath->GetPathLength();
    // 1 / (length / speed); a still follower or a path without length makes no progress.
    progressPerSecond = length > 0 && MetersPerSecond != 0 ? MetersPerSecond / length : 0;
  } else {
    progressPerSecond = PathPercentPerSecond;
  }
  if (OnAttachToTile) OnAttachToTile->Invoke(pEnvironmentPiece);
  return true;
}

void BattlefieldPathFollower::RecordOffset(float pMaxLength) {
  if (!attachedPath) return;
  const engine::Transform* own = transform();
  const Vector3 toPath = attachedPath->EvaluateNormalizedPosition(movementProgress, 1) - own->position();
  Vector3 local = Flat(own->InverseTransformDirection(toPath));
  // Squares are compared to spare a root, and the INFINITY from SetupOnTile never clamps. With a
  // limit of 3, (4, 0, 3) of length 5 becomes (2.4, 0, 1.8).
  if (local.sqrMagnitude() > pMaxLength * pMaxLength) local = local.normalized() * pMaxLength;
  simulatedOffsetFromPath = local;
}

void BattlefieldPathFollower::SetupOnTile(BattlefieldEnvironmentTile* pStartingTile) {
  AttachTo(pStartingTile);
  RecordOffset(INFINITY);
}

void BattlefieldPathFollower::UpdateSimulatedPosition(float pDeltaTime) {
  if (!attachedPath) return;
  simulatedPosition = attachedPath->EvaluateNormalizedPosition(movementProgress, 1);
  engine::Transform* own = transform();
  // Turning comes before moving because TransformedSimulatedOffset reads the rotation set here.
  if (Orient) {
    const Vector3 forward = own->rotation() * Vector3::forward();
    const Vector3 toward = simulatedPosition + simulatedOffsetFromPath - own->position();
    const Vector3 turned = engine::RotateTowards(forward, toward, pDeltaTime, 0);
    if (turned.sqrMagnitude() > 0) own->SetRotation(engine::Quaternion::LookRotation(turned, Vector3::up()));
  }
  if (Translate) own->SetPosition(simulatedPosition + TransformedSimulatedOffset());
}

void BattlefieldPathFollower::Advance(float pDeltaTime) {
  if (!movementEnabled || !attachedEnvironment || !attachedPath) return;
  movementProgress += pDeltaTime * progressPerSecond;
  if (movementProgress > 1) {
    BattlefieldEnvironmentTile* next = attachedEnvironment->GetNext();
    // Cleared before the handover: without a next tile, the guard at the top ends each later call
    // until something attaches the follower again.
    attachedPath = nullptr;
    if (!next || !AttachTo(next)) return;  // the last tile: stop where the follower last was
  }
  // After a handover this is the progress AttachTo found on the new path; the overshoot of the old
  // path is not carried over.
  movementProgress = std::clamp(movementProgress, 0.0f, 1.0f);
  UpdateSimulatedPosition(pDeltaTime);
}

void BattlefieldPathFollower::Update() { Advance(engine::Engine::Require().time().deltaTime()); }

void BattlefieldPathFollower::HandleCombatStart() {
  if (!attachedPath) {
    BattlefieldEnvironmentTile* tile = nullptr;
    engine::Transform* ancestor = transform()->parent();
    for (int depth = 0; ancestor && depth < TILE_SEARCH_DEPTH && !tile; ++depth, ancestor = ancestor->parent()) {
      tile = ancestor->gameObject()->GetComponent<BattlefieldEnvironmentTile>();
    }
    if (!tile) {
      // Not placed on a tile: the first tile of the battlefield's road.
      BattleReplayController* director = BattleReplayController::Instance();
      BattlefieldManager* field = director ? director->Battlefield() : nullptr;
      BattlefieldEnvironmentController* environment = field ? field->GetEnvironmentController() : nullptr;
      if (environment) tile = environment->GetFirstInstance();
    }
    if (tile) AttachTo(tile);
  }
  // Set even when no tile was found, since Advance checks the path for itself.
  movementEnabled = true;
}

void BattlefieldPathFollower::HandleOnCombatComplete() {
  if (Translate && StopMovementOnComplete) movementEnabled = false;
}

void BattlefieldPathFollower::OnEnable() {
  BattleReplayController* director = BattleReplayController::Instance();
  if (!director) return;
  using Action = library::ActionSet<>::Action;
  // The start event has already passed here, so its handler is run directly and not subscribed. It
  // must come first, because RecordOffset needs a path, and the last call applies the recorded
  // offset.
  if (director->IsCombatPlaying()) {
    HandleCombatStart();
    RecordOffset(MAX_LATE_OFFSET);
    UpdateSimulatedPosition(0);
  } else {
    director->OnCombatStart = director->OnCombatStart + Action::From(this, &BattlefieldPathFollower::HandleCombatStart);
  }
  director->OnCombatComplete =
      director->OnCombatComplete + Action::From(this, &BattlefieldPathFollower::HandleOnCombatComplete);
  subscribedDirector = director;
}

void BattlefieldPathFollower::Unsubscribe() {
  BattleReplayController* director = BattleReplayController::Instance();
  // The remembered director is only compared, not dereferenced, so one that has been replaced or
  // is gone is simply forgotten.
  if (!director || director != subscribedDirector) {
    subscribedDirector = nullptr;
    return;
  }
  using Action = library::ActionSet<>::Action;
  director->OnCombatStart = director->OnCombatStart - Action::From(this, &BattlefieldPathFollower::HandleCombatStart);
  director->OnCombatComplete =
      director->OnCombatComplete - Action::From(this, &BattlefieldPathFollower::HandleOnCombatComplete);
  subscribedDirector = nullptr;
}

void BattlefieldPathFollower::OnDisable() { Unsubscribe(); }

}  // namespace vyk::quillon
