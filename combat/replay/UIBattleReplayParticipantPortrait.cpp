/*
 * Binds a portrait in an item list to the battlefield entity at the same index of its team. Start
 * postpones Setup to the director's load callback; Setup then picks the entity, fills the
 * portrait's own context from the entity's and registers for sequence and health changes. From
 * then on the handlers pass changes into that context or play sequences, until Unbind takes the
 * entity's listeners off again.
 */
#include "combat/replay/UIBattleReplayParticipantPortrait.h"

#include <string>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/WorldEntity.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon {

namespace {

using EventAction = library::ActionSet<const CombatActionEvent*>::Action;
using SequenceListener = library::ActionSet<std::string>::Action;

// The nearest item list among the object's ancestors (the object itself excluded).
UIArray* ListAbove(engine::GameObject* pObject) {
  for (engine::Transform* at = pObject->transform()->parent(); at != nullptr; at = at->parent()) {
    if (auto* list = at->gameObject()->GetComponent<UIArray>()) return list;
  }
  return nullptr;
}

}  // namespace

// Points both references at the copy's own parts, so that a cloned portrait does not write into
// the context of its template.
void UIBattleReplayParticipantPortrait::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(Context, pMap);
  engine::RemapToCopy(collection, pMap);
}

void UIBattleReplayParticipantPortrait::Awake() {
  if (Context.Get() == nullptr) Context = GetComponent<UIModelContextBase>();
}

void UIBattleReplayParticipantPortrait::Start() {
  // The callback can run after the portrait is destroyed, so it captures a reference and tests it
  // instead of capturing the bare pointer.
  engine::Ref<UIBattleReplayParticipantPortrait> self(this);
  BattleReplayController::RegisterOnLoadComplete([self] {
    if (UIBattleReplayParticipantPortrait* portrait = self.Get()) portrait->Setup();
  });
}

void UIBattleReplayParticipantPortrait::Setup() {
  BattleReplayController* director = BattleReplayController::Instance();
  // The flag keeps a repeated Setup from adding the handler again and tells OnDestroy whether
  // there is one to remove.
  if (director != nullptr && !listeningToDirector) {
    director->OnCombatEvent = director->OnCombatEvent + EventAction::From(this, &UIBattleReplayParticipantPortrait::HandleCombatEvent);
    listeningToDirector = true;
  }
  // Emptied first, so that without a director or battlefield no entity of an earlier Setup remains
  // and the portrait is hidden below.
  auxiliarEntityList.clear();
  if (BattlefieldManager* field = director != nullptr ? director->Battlefield() : nullptr) field->GetEntities(TeamId, auxiliarEntityList);
  UIArray* list = ListAbove(gameObject());
  const int32_t index = list != nullptr ? list->GetIndex(gameObject()) : -1;
  // With 3 entities on the team, indices 0 to 2 go on to be bound, while index 3, or a portrait
  // outside any list, is switched off.
  if (list == nullptr || index < 0 || static_cast<size_t>(index) >= auxiliarEntityList.size()) {
    gameObject()->SetActive(false);
    return;
  }
  BattlefieldEntity* entity = auxiliarEntityList[static_cast<size_t>(index)];
  WorldEntity* display = entity != nullptr ? entity->AsWorldEntity() : nullptr;
  UIModelContextBase* entityContext = display != nullptr ? display->GetModelContext() : nullptr;
  UIModelContextBase* own = Context.Get();
  if (entity == nullptr || own == nullptr) return;
  // Must come before the two assignments below, because Unbind finds the old listeners through
  // these fields.
  Unbind();
  targetEntity = entity;
  targetContext = entityContext;
  if (display != nullptr) {
    display->OnSequence = display->OnSequence + SequenceListener::From(this, &UIBattleReplayParticipantPortrait::HandlePlaySequence);
  }
  // The order matters: stale values go first, then the entity's blackboard is copied, and the
  // portrait's own values are written last so that the copy cannot replace them.
  own->ClearValues();
  if (entityContext != nullptr) {
    if (auto store = entityContext->BlackboardStore()) own->CopyBlackboardFrom(store);
    library::Value portraits;
    if (entityContext->SearchWithKey("Portraits", portraits, true)) {
      const library::ValueListPtr& entries = portraits.AsList();
      // Only the first entry is used, and only when it is a dictionary; otherwise LeaderPortrait
      // is not set here.
      if (entries && !entries->empty() && entries->front().AsDictionary()) own->SetValue("LeaderPortrait", entries->front());
    }
  }
  // An entity without a mercenary gets level 0.
  own->SetValue("Level", library::Value(entity->GetSimMercenary() ? static_cast<int32_t>(entity->GetSimMercenary()->level) : 0));
  own->SetValue("Index", library::Value(index));
  if (entityContext != nullptr) {
    entityContext->RegisterForKeyChanged(
        "CurrentHealth", ContextKeyChangedCallback::From(this, &UIBattleReplayParticipantPortrait::HandleCurrentHealthChanged));
    entityContext->RegisterForKeyChanged(
        "HealthPercentage", ContextKeyChangedCallback::From(this, &UIBattleReplayParticipantPortrait::HandleHealthPercentageChanged));
  }
}

void UIBattleReplayParticipantPortrait::HandleCurrentHealthChanged(const BlackboardValueEventData& pEventData) {
  if (UIModelContextBase* own = Context.Get()) own->SetValue("CurrentHealth", pEventData.value);
}

void UIBattleReplayParticipantPortrait::HandleHealthPercentageChanged(const BlackboardValueEventData& pEventData) {
  if (UIModelContextBase* own = Context.Get()) own->SetValue("HealthPercentage", pEventData.value);
}

void UIBattleReplayParticipantPortrait::HandlePlaySequence(std::string pSequenceName) {
  if (SequenceDriverCollection* sequences = collection.Get()) sequences->PlaySequence(pSequenceName, false);
}

void UIBattleReplayParticipantPortrait::HandleCombatEvent(const CombatActionEvent* pEvent) {
  // Events of other fighters are dropped. The separate null test on the source matters, since a
  // null source would otherwise equal the empty target of an unbound portrait.
  if (pEvent == nullptr || pEvent->source == nullptr || pEvent->source != targetEntity.Get()) return;
  if (UIModelContextBase* own = Context.Get()) {
    // The event type serves as the key, so an "AttackEvent" puts its display values under that
    // name, and an event without display values stores an empty value there.
    own->SetValue(pEvent->eventType, pEvent->display ? library::Value(pEvent->display) : library::Value());
  }
}

void UIBattleReplayParticipantPortrait::Unbind() {
  if (BattlefieldEntity* entity = targetEntity.Get()) {
    if (WorldEntity* display = entity->AsWorldEntity()) {
      display->OnSequence = display->OnSequence - SequenceListener::From(this, &UIBattleReplayParticipantPortrait::HandlePlaySequence);
    }
  }
  // The context has its own reference, so its two callbacks can be removed even when the entity no
  // longer exists.
  if (UIModelContextBase* entityContext = targetContext.Get()) {
    entityContext->UnregisterForKeyChanged(
        "CurrentHealth", ContextKeyChangedCallback::From(this, &UIBattleReplayParticipantPortrait::HandleCurrentHealthChanged));
    entityContext->UnregisterForKeyChanged(
        "HealthPercentage", ContextKeyChangedCallback::From(this, &UIBattleReplayParticipantPortrait::HandleHealthPercentageChanged));
  }
  targetEntity = nullptr;
  targetContext = nullptr;
}

void UIBattleReplayParticipantPortrait::OnDestroy() {
  if (BattleReplayController* director = BattleReplayController::Instance(); director != nullptr && listeningToDirector) {
    director->OnCombatEvent = director->OnCombatEvent - EventAction::From(this, &UIBattleReplayParticipantPortrait::HandleCombatEvent);
  }
  listeningToDirector = false;
  // Runs whether or not a director still exists, because the entity's listeners do not depend on
  // it.
  Unbind();
}

}  // namespace vyk::quillon
