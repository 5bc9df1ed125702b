#pragma once
// RewardIconFlight: the flight of one reward icon of the notification overlay, on the icon item's
// template. The overlay fills the item's model context when it shows the icon ("SpawnPoint", the
// burst point "TweenToRandomRadial_To", the delay "TweenToTarget_Delay" and the collector's point
// "TweenToTarget_To", all in the icon list's local space); the flight plays them on game time.
//
// What holds:
//   - Every showing of the item starts a flight over: the first frame reads the four values and
//     puts the icon at the spawn point (an item without a spawn or a target point stays where it
//     is and does not fly).
//   - The icon bursts from the spawn point to the burst point in BurstTime, growing from the
//     overlay's start scale to 1; it waits there until the delay (counted from the start) has
//     passed, then travels to the collector's point in FlightTime (both eased in and out).
//   - On arrival it stands at the collector's point, the overlay shakes the collector
//     (TryAnimateTweenTargetOnArrival with the item's context) and the item is hidden, so the
//     next grant starts a fresh burst.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class RewardIconFlight final : public engine::Cloneable<RewardIconFlight> {
 public:
  RewardIconFlight() = default;
  RewardIconFlight(const RewardIconFlight& pOther)
      : Cloneable(pOther), BurstTime(pOther.BurstTime), FlightTime(pOther.FlightTime) {}

  // Scene settings, in seconds of game time.
  float BurstTime = 0.25F;
  float FlightTime = 0.5F;

  bool IsFlying() const { return started && !arrived; }
  bool HasArrived() const { return arrived; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool ReadValues();
  void Place(engine::Vector3 pPosition, float pScale);

  bool started = false;
  bool arrived = false;
  float elapsed = 0;
  float delay = 0;
  engine::Vector3 spawn;
  engine::Vector3 burst;
  engine::Vector3 target;
};

}  // namespace vyk::quillon
