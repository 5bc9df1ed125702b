#pragma once
// BattlefieldInteractible: a scene prop of an environment tile that reacts when a fighter drives
// into it or the player taps near it: it plays a sound and a sequence, and its kinds burst a
// ground particle effect, blow their loose parts apart, or get knocked away.
//
// Guarantees:
//   - Enabled interactibles are listed in GetInstances (in the order they were enabled); a
//     disabled one leaves the list.
//   - TryExecute: with TriggerCount -1 it runs Execute without counting; with 1 or more the
//     count falls by one and Execute runs; at 0 nothing happens. The point is the given one, the
//     given transform's position, or the interactible's own position.
//   - A sphere entering the interactible's trigger collider sets it off only while TriggerCount is
//     1 or more (an unlimited interactible, -1, ignores collisions), when the sphere's object
//     carries a BattlefieldCollisionSender and it or an ancestor carries a BattlefieldEntity; the
//     count falls by one and Execute runs at the sphere's object position.
//   - Execute: the sound (OnTriggerSFX, attached to the interactible) when set, then the sequence
//     when set. At start a set sound is preloaded; it is unloaded on destruction when the preload
//     succeeded.
//   - Ground: after the base reaction the particle object is switched off and on again (which
//     restarts it) and placed at the point plus 0.1 up.
//   - Rigid body: without bodies given, every body among its children (inactive ones included)
//     at creation. Enabled: each body rests (zero velocity, zero local position and rotation) and
//     TriggerCount is 1 again. Execute: every body turns dynamic and takes an explosion impulse of
//     Force at the point, radius 100, upward modifier 1.
//   - Collision recipient: enabled, its own body turns kinematic, its own path follower moves,
//     TriggerCount is 1 and its collider a trigger. Execute: its body turns dynamic and takes an
//     impulse of ForceOnDeath away from the point; its path follower stops; with a display package
//     name, a draw of the engine's random value in [0, 100] at most OnTriggerDialogueChance starts
//     the director's injected dialogue of that package on the OnTriggerDialogueType side. When its
//     count has reached 0 its collider turns solid and DestroyDelay seconds of scaled time later it
//     is deactivated when it carries a BattlefieldRecyclable, else destroyed.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"

namespace vyk::engine {
class ParticleSystem;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class SequenceDriver;
class VYKAudioEvent;

class BattlefieldInteractible : public engine::Component, public engine::ITriggerListener {
 public:
  static constexpr size_t INITIAL_CAPACITY = 32;
  static constexpr int UNLIMITED = -1;

  int TriggerCount = 1;
  engine::Ref<SequenceDriver> OnTriggerSequence;
  std::shared_ptr<VYKAudioEvent> OnTriggerSFX;

  ~BattlefieldInteractible() override;

  static const std::vector<BattlefieldInteractible*>& GetInstances();

  void TryExecute(engine::Vector3 pInteractionPoint);
  void TryExecute(const engine::Transform* pOrigin);
  void TryExecute();

  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* /*pOther*/) override {}

  bool SfxPreloaded() const { return _sfxPreloaded; }
  // A copy plays the copy of its sequence when that was copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(OnTriggerSequence, pMap); }

 protected:
  BattlefieldInteractible() = default;
  BattlefieldInteractible(const BattlefieldInteractible& pOther);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void Execute(engine::Vector3 pInteractionPoint);

 private:
  bool _sfxPreloaded = false;
};

class BattlefieldInteractibleGround final
    : public engine::Cloneable<BattlefieldInteractibleGround, BattlefieldInteractible> {
 public:
  engine::Ref<engine::ParticleSystem> Particle;

 protected:
  void Execute(engine::Vector3 pInteractionPoint) override;
};

class BattlefieldInteractibleRigidbody final
    : public engine::Cloneable<BattlefieldInteractibleRigidbody, BattlefieldInteractible> {
 public:
  static constexpr float EXPLOSION_RADIUS = 100.0f;
  static constexpr float UPWARDS_MODIFIER = 1.0f;

  float Force = 1.0f;
  std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;

  // Every body among the children, inactive ones included, when none are given.
  void CollectRigidbodies();

 protected:
  void Awake() override { CollectRigidbodies(); }
  void OnEnable() override;
  void Execute(engine::Vector3 pInteractionPoint) override;
};

class BattlefieldCollisionRecipent final
    : public engine::Cloneable<BattlefieldCollisionRecipent, BattlefieldInteractible> {
 public:
  float ForceOnDeath = 10.0f;
  float DestroyDelay = 10.0f;
  std::string DisplayPackageName;
  std::string OnTriggerDialogueType = "RightDialogue";
  // A percentage: 0 starts the dialogue only on a draw of exactly 0, 100 always.
  float OnTriggerDialogueChance = 0.0f;

 protected:
  void OnEnable() override;
  void Execute(engine::Vector3 pInteractionPoint) override;

 private:
  void SetColliderTrigger(bool pTrigger);
};

}  // namespace vyk::quillon
