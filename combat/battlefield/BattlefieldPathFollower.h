#pragma once
// BattlefieldPathFollower: advances a normalised progress along a path of the tile it is attached
// to and hands itself to the next tile's path at the end. Its simulated position (the path point
// at its progress) is what a movement controller chases; with Translate and Orient it moves and
// turns its own object.
//
// Guarantees:
//   - Attaching to no tile, or to a tile without a path, answers false, keeps the previous tile and
//     raises no OnAttachToTile.
//   - The progress stays in [0, 1]; past the end of the last tile's path the follower is left
//     without a path and stops where its simulated position last was.
//   - A speed of 0 units per second, or a path of length 0, gives no progress (never a division by
//     zero or an infinite progress).
//   - At the fight start a follower without a path attaches to the nearest tile among its first
//     five ancestors, or, without one, to the first tile of the battlefield's road.
//   - The follower waits for the director's fight start; enabled while the fight already runs it
//     starts at once with an offset of at most MAX_LATE_OFFSET units.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ActionSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class BasicPath;
class BattlefieldEnvironmentTile;
class BattleReplayController;

class BattlefieldPathFollower : public engine::Component {
 public:
  enum class SpeedType { PathPerSecond = 0, MetersPerSecond = 1 };
  static constexpr float MAX_LATE_OFFSET = 3;
  static constexpr int TILE_SEARCH_DEPTH = 5;

  BattlefieldPathFollower();

  std::vector<std::string> PreferredPathTags;
  SpeedType VelocityType = SpeedType::PathPerSecond;
  float MetersPerSecond = 1;
  float PathPercentPerSecond = 0.1f;
  bool Translate = false;
  bool Orient = false;
  bool StopMovementOnComplete = true;

  std::shared_ptr<library::ActionSet<BattlefieldEnvironmentTile*>> OnAttachToTile;

  bool AttachTo(BattlefieldEnvironmentTile* pEnvironmentPiece);
  void SetupOnTile(BattlefieldEnvironmentTile* pStartingTile);
  void EnableMovement(bool pEnabled) { movementEnabled = pEnabled; }
  bool IsMovementEnabled() const { return movementEnabled; }
  void ClearPreferredPathTags() { PreferredPathTags.clear(); }
  void AddPreferredPathTag(std::string pTag) { PreferredPathTags.push_back(std::move(pTag)); }

  engine::Vector3 GetPathPosition() const { return simulatedPosition; }
  engine::Vector3 GetOffset() const { return simulatedOffsetFromPath; }
  float GetMovementSpeed() const { return MetersPerSecond; }
  float GetMovementProgress() const { return movementProgress; }
  float GetProgressPerSecond() const { return progressPerSecond; }
  BasicPath* GetPath() const { return attachedPath; }
  BattlefieldEnvironmentTile* GetAttachedEnvironment() const { return attachedEnvironment; }
  // The offset in world axes (forward x offset z + right x offset x, height 0).
  engine::Vector3 TransformedSimulatedOffset() const;

  void HandleCombatStart();
  void HandleOnCombatComplete();
  // One frame's advance by pDeltaTime seconds (Update runs it with the scaled frame time).
  void Advance(float pDeltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateSimulatedPosition(float pDeltaTime);
  void RecordOffset(float pMaxLength);
  void Unsubscribe();

  float progressPerSecond = 0;
  float movementProgress = 0;
  BattlefieldEnvironmentTile* attachedEnvironment = nullptr;
  BasicPath* attachedPath = nullptr;
  bool movementEnabled = false;
  engine::Vector3 simulatedPosition;
  engine::Vector3 simulatedOffsetFromPath;
  BattleReplayController* subscribedDirector = nullptr;
};

}  // namespace vyk::quillon
