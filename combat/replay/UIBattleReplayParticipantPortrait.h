#pragma once
// UIBattleReplayParticipantPortrait: binds one item of the replay HUD's portrait list to a
// fighting entity of its team: item i of the list follows the team's i-th spawned entity. Once
// the replay has loaded it copies the entity's display values into the item's model context
// (with "LeaderPortrait", "Level" and "Index"), mirrors "CurrentHealth" and "HealthPercentage" as
// they change, replays the entity's broadcast sequences on the item's own sequences, and writes
// the display values of the entity's combat action events under their event type.
//
// Guarantees:
//   - A portrait outside any item list, or whose index has no entity, hides its object.
//   - A portrait binds once per replay; a dead entity keeps its portrait (its values stop).
//   - A portrait made after the replay finished loading binds at once.
//   - Destroyed, it leaves the director's event, the entity's sequences and the entity context's
//     key callbacks.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "binding/context/BlackboardValueEventData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class BattlefieldEntity;
class SequenceDriverCollection;
class UIModelContextBase;
struct CombatActionEvent;

class UIBattleReplayParticipantPortrait : public engine::Cloneable<UIBattleReplayParticipantPortrait> {
 public:
  engine::Ref<UIModelContextBase> Context;
  int32_t TeamId = 1;
  engine::Ref<SequenceDriverCollection> collection;

  UIBattleReplayParticipantPortrait() = default;
  // The wired parts only: a copy follows no entity and listens to nothing until its own set-up.
  UIBattleReplayParticipantPortrait(const UIBattleReplayParticipantPortrait& pOther)
      : Cloneable(pOther), Context(pOther.Context), TeamId(pOther.TeamId), collection(pOther.collection) {}
  UIBattleReplayParticipantPortrait& operator=(const UIBattleReplayParticipantPortrait&) = delete;
  // Points a copy's context and sequences at the copy's own parts.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  BattlefieldEntity* targetBattlefieldEntity() const { return targetEntity.Get(); }
  UIModelContextBase* targetEntityModelContext() const { return targetContext.Get(); }

  void Setup();
  virtual void HandleCurrentHealthChanged(const BlackboardValueEventData& pEventData);
  void HandleHealthPercentageChanged(const BlackboardValueEventData& pEventData);
  void HandlePlaySequence(std::string pSequenceName);
  void HandleCombatEvent(const CombatActionEvent* pEvent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unbind();

  static inline std::vector<BattlefieldEntity*> auxiliarEntityList = [] {
    std::vector<BattlefieldEntity*> list;
    list.reserve(16);
    return list;
  }();

  engine::Ref<BattlefieldEntity> targetEntity;
  engine::Ref<UIModelContextBase> targetContext;
  bool listeningToDirector = false;
};

}  // namespace vyk::quillon
