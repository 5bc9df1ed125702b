/*
 * Answers both queries from the published StaticMissionSharedData record, fetched afresh on each
 * call, so a missing data centre or record reads as no scene info and not completed.
 */
#include "combat/missions/StaticMissionTargets.h"

#include "base/SceneObjectInputHandler.h"
#include "combat/missions/IStaticMissionManager.h"
#include "core/IDataCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::optional<StaticMissionSceneInfo> StaticMissionTargets::GetSceneInfo(const std::string& pMissionReference) const {
  const auto record = dataCenter ? dataCenter->GetData<StaticMissionSharedData>(StaticMissionSharedData::KEY) : nullptr;
  IStaticMissionInfo* info = record ? record->GetSceneInfo(pMissionReference) : nullptr;
  // The cast gives null for a null info as well as for a marker that is no engine component, so
  // these misses and a destroyed marker all end at the one null check below.
  auto* marker = dynamic_cast<engine::Component*>(info);
  engine::GameObject* sceneObject = marker != nullptr && !marker->IsDestroyed() ? marker->gameObject() : nullptr;
  if (sceneObject == nullptr) return std::nullopt;
  StaticMissionSceneInfo found{pMissionReference, BaseTapTarget{sceneObject, nullptr}};
  if (auto* handler = sceneObject->GetComponent<SceneObjectInputHandler>()) {
    // The tap can outlive the handler, so it holds a Ref and looks up the live object at each
    // call; after the handler is gone it does nothing.
    engine::Ref<SceneObjectInputHandler> held(handler);
    found.target.tap = [held] {
      if (SceneObjectInputHandler* live = held.Get()) live->ClickObject();
    };
  }
  return found;
}

bool StaticMissionTargets::IsCompleted(const std::string& pMissionReference) const {
  const auto record = dataCenter ? dataCenter->GetData<StaticMissionSharedData>(StaticMissionSharedData::KEY) : nullptr;
  return record && record->IsCompleted(pMissionReference);
}

}  // namespace vyk::quillon
