/*
 * Ties one scene object to the static mission service. Start resolves the service, draws the
 * entity and registers; from then on the service drives the marker through SetActive and
 * UpdateTroopsInfo, until OnDestroy takes back the registration and the selection listener.
 * Service, game data, world entity and input handler may each be absent, and the step that needs
 * the absent one is skipped.
 */
#include "combat/missions/StaticMissionInfo.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "base/ISceneObjectInputHandler.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/missions/StaticMissionPreviewUIData.h"
#include "combat/replay/WorldEntity.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void StaticMissionInfo::Start() {
  staticMissionManager = library::GameContainer::Resolve<IStaticMissionManager>();
  // Comes after the service is resolved, because SetExtraInfo sets no health without it. If there
  // is no game data yet, a later SetActive(true) sets the visuals.
  if (const auto gameData = library::GameContainer::Resolve<IGameData>()) SetVisuals(*gameData);
  if (staticMissionManager) staticMissionManager->RegisterInfo(this);
  inputHandler = gameObject()->GetComponent<ISceneObjectInputHandler>();
  if (inputHandler != nullptr) {
    inputHandler->AddOnSelectedEvent(ISceneObjectInputHandler::SelectedDelegate::From(this, &StaticMissionInfo::OnSelected));
  }
}

void StaticMissionInfo::OnDestroy() {
  if (inputHandler != nullptr) {
    // The delegate is built from the same object and method as in Start, so that it matches the
    // one added there.
    inputHandler->RemoveOnSelectedEvent(ISceneObjectInputHandler::SelectedDelegate::From(this, &StaticMissionInfo::OnSelected));
    inputHandler = nullptr;
  }
  if (staticMissionManager) staticMissionManager->UnRegisterInfo(this);
  staticMissionManager.reset();
}

void StaticMissionInfo::SetActive(bool pActive, const IGameData& pGameData) {
  if (pActive) {
    SetVisuals(pGameData);
    return;
  }
  engine::Destroy(gameObject());
}

void StaticMissionInfo::SetVisuals(const IGameData& pGameData) {
  if (visualsSet) return;
  const auto packages = pGameData.DisplayPackages();
  if (worldEntity != nullptr && packages) {
    const data::DisplayPackageData& package = packages->GetFromName(missionRef);
    worldEntity->SetVisuals(package);
    worldEntity->SetPortraits({UIModelContextBase::ToDisplayableType(package)});
  }
  SetExtraInfo(pGameData);
  visualsSet = true;
}

void StaticMissionInfo::UpdateTroopsInfo(const IGameData& pGameData) { SetExtraInfo(pGameData); }

// Adds up the enemies' troops and capacities: two enemies with 50 and 0 troops and a capacity of
// 100 each show 50 of 200. Without the mercenary table the maximum stays 0.
void StaticMissionInfo::SetExtraInfo(const IGameData& pGameData) {
  if (worldEntity == nullptr || !staticMissionManager) return;
  const auto mercenaries = pGameData.Mercenaries();
  int64_t current = 0;
  int64_t maximum = 0;
  for (const SimMercenary& enemy : staticMissionManager->GetEnemies(missionRef)) {
    current += enemy.unit.amount;
    if (mercenaries) maximum += mercenaries->GetMaxUnitCapacityForMercenary(enemy.mercenaryId, enemy.level);
  }
  worldEntity->SetHealth(current, maximum);
}

void StaticMissionInfo::OnSelected(ISceneObjectInputHandler* /*pHandler*/) {
  const auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  IWindowUIStack* stack = windows ? windows->PlayerBaseGameStack() : nullptr;
  if (stack != nullptr) stack->OpenWindow(std::make_shared<StaticMissionPreviewUIData>(missionRef));
}

}  // namespace vyk::quillon
