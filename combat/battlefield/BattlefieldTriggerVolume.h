#pragma once
// BattlefieldTriggerVolume: a trigger box on an environment tile that reacts when a collider of
// an object carrying the BattlefieldCollisionSender passes through it, and its three reactions.
//
// Guarantees:
//   - A collider entering the volume sets it off when triggerType is OnEnter or OnStay (OnStay
//     fires on entry; nothing happens while a collider stays inside); one leaving sets it off
//     when triggerType is OnExit.
//   - ExecuteTrigger reacts only when the target carries a BattlefieldCollisionSender and a
//     replay director exists whose timeline is playing: it draws an integer in [0, 100) on the
//     replay's channel 4 and calls Trigger when the draw is below RandomChance (100: always,
//     0: never).
//   - Reset (the editor's reset) makes the volume's box a trigger box.
//   - BattlefieldSpawnTriggerVolume spawns one batch of its spawn volume (when set);
//     BattlefieldFunctionTriggerVolume invokes its bound calls; BattlefieldSequenceTriggerVolume
//     plays its sequence (when set). A copy of a volume acts on the copies of its spawn volume,
//     call targets and sequence when they were copied with it.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {
class GameObject;
class SphereCollider;
}  // namespace vyk::engine

namespace vyk::quillon {

class BattlefieldSpawnVolume;
class SequenceDriver;

class BattlefieldTriggerVolume : public engine::Component, public engine::ITriggerListener {
 public:
  enum class TriggerType : int32_t { OnEnter = 0, OnExit = 1, OnStay = 2 };

  // A percentage.
  float RandomChance = 100;
  TriggerType triggerType = TriggerType::OnEnter;

  // The editor's reset: the volume's box becomes a trigger box.
  void Reset();
  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* pOther) override;
  void ExecuteTrigger(engine::GameObject* pTarget);

 protected:
  BattlefieldTriggerVolume() = default;
  BattlefieldTriggerVolume(const BattlefieldTriggerVolume& pOther)
      : engine::Component(pOther), RandomChance(pOther.RandomChance), triggerType(pOther.triggerType) {}

  // The reaction; the base does nothing.
  virtual void Trigger(engine::GameObject* /*pTarget*/) {}
};

class BattlefieldSpawnTriggerVolume final
    : public engine::Cloneable<BattlefieldSpawnTriggerVolume, BattlefieldTriggerVolume> {
 public:
  engine::Ref<BattlefieldSpawnVolume> spawnVolume;

  BattlefieldSpawnTriggerVolume() = default;
  BattlefieldSpawnTriggerVolume(const BattlefieldSpawnTriggerVolume& pOther) : Cloneable(pOther), spawnVolume(pOther.spawnVolume) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(spawnVolume, pMap); }

 protected:
  void Trigger(engine::GameObject* pTarget) override;
};

class BattlefieldFunctionTriggerVolume final
    : public engine::Cloneable<BattlefieldFunctionTriggerVolume, BattlefieldTriggerVolume> {
 public:
  // Bound in the scene; a copy keeps the calls, on the copied targets.
  engine::UIEvent<> action;

  BattlefieldFunctionTriggerVolume() = default;
  BattlefieldFunctionTriggerVolume(const BattlefieldFunctionTriggerVolume& pOther) : Cloneable(pOther), action(pOther.action) {}

 protected:
  void Trigger(engine::GameObject* pTarget) override;
};

class BattlefieldSequenceTriggerVolume final
    : public engine::Cloneable<BattlefieldSequenceTriggerVolume, BattlefieldTriggerVolume> {
 public:
  engine::Ref<SequenceDriver> Sequence;

  BattlefieldSequenceTriggerVolume() = default;
  BattlefieldSequenceTriggerVolume(const BattlefieldSequenceTriggerVolume& pOther) : Cloneable(pOther), Sequence(pOther.Sequence) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Sequence, pMap); }

 protected:
  void Trigger(engine::GameObject* pTarget) override;
};

}  // namespace vyk::quillon
