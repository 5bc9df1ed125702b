#pragma once
// Projectile: the component on a projectile object. The combat event handlers take a projectile
// from the battle asset pool, set it up between a source and a target, play it and register hit
// and recycle callbacks. The flight is the sequence authored on the projectile; the projectile
// adds the placement around the source, the facing, the impact marker on the target, the flight
// and impact sounds, the hit callbacks and the recycling.
//
// Guarantees:
//   - Setup places the projectile near its source at once (a random spread from the engine's
//     general random numbers, flat), faces it toward the target, puts the impact marker on the
//     target (1 ahead of it, 0.5 up), takes the "SFX" and "ImpactSFX" sounds of the display
//     package, writes the package into the context under "Display" and resets the flight
//     sequence (pending hit callbacks run once and are dropped). The projectile row is not read.
//   - A flight ends with the impact marker back under its former parent and the impact sound at
//     the projectile's position; then the recycle function is called and the sequence reset, or,
//     without one, the projectile object is destroyed.
//   - A hit callback given while no flight runs runs at once and only then (a later flight's end
//     or reset does not run it again); one given during a flight runs once at its end.
//   - A recycle callback given while no flight runs runs at once, and is called at the end of
//     every later flight.
//   - Play during a flight restarts it (the running flight's end steps do not run).
//   - A projectile destroyed while enabled takes its impact marker with it.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "combat/replay/FollowTarget.h"
#include "records/BattleGameDataStorage.h"
#include "records/DisplayPackageData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class SequenceDriver;
class UIModelContextBase;

class Projectile final : public engine::Cloneable<Projectile> {
 public:
  static constexpr const char* FLIGHT_SFX_KEY = "SFX";
  static constexpr const char* IMPACT_SFX_KEY = "ImpactSFX";
  static constexpr const char* GROUND_LAYER = "Ground";

  using HitCallback = std::function<void()>;
  using ProjectileCallback = std::function<void(Projectile*)>;
  // Plays an audio event attached to a transform (pAttached) or at a position.
  using AudioPlayer = std::function<void(const std::string& pEvent, engine::Transform* pAttached, engine::Vector3 pAt)>;

  // Set in the scene; the sequence, context and follow component default to the object's own.
  engine::Ref<SequenceDriver> Sequence;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<FollowTarget> Follow;
  engine::Ref<engine::Transform> DestinationTransform;
  bool AnchorToGround = false;
  float RandomDistanceVariance = 1;

  Projectile() = default;
  // A copy finds the sequence, context, follow component and impact marker on its own object.
  Projectile(const Projectile& pOther);

  Projectile* Setup(engine::Transform* pSource, engine::Transform* pTarget, const data::ProjectileData* pProjectileData,
                    const data::DisplayPackageData* pDisplayPackage);
  Projectile* Play();
  Projectile* AddOnHitCallback(HitCallback pCallback);
  Projectile* AddOnHitCallback(ProjectileCallback pCallback);
  Projectile* SetRecycleCallback(ProjectileCallback pCallback);
  engine::Transform* GetDestinationTransform() const { return DestinationTransform.Get(); }

  bool IsPlaying() const { return isPlaying; }
  const std::string& FlightSFX() const { return flightSFX; }
  const std::string& ImpactSFX() const { return impactSFX; }
  // The audio events go through VYKAudio unless another player is given.
  void SetAudioPlayer(AudioPlayer pPlayer) { audioPlayer = std::move(pPlayer); }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayingRoutine();
  void ResolveOwnParts();
  void PlayAudio(const std::string& pEvent, engine::Transform* pAttached, engine::Vector3 pAt) const;
  void RestoreDestination();
  void EndFlight();
  void RunPendingHits();

  engine::Ref<engine::Transform> originalParent;
  ProjectileCallback recycleFunction;
  AudioPlayer audioPlayer;
  bool isPlaying = false;
  bool markerSaved = false;
  bool flightEnded = false;
  // Hit callbacks of a projectile without a sequence, run at the end of its flight.
  std::vector<HitCallback> pendingHits;
  std::string flightSFX;
  std::string impactSFX;
  // The impact marker's path below the projectile, for a copy to find its own.
  std::vector<int> destinationPath;
};

}  // namespace vyk::quillon
