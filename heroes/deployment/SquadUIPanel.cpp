/*
 * Gives the squad panels their common start: each Setup fills the four services, from its
 * arguments or from the game's service container, and then hands over to the derived panel's
 * SelfInitialize. The entry constructors locate the drag widget of a new entry, and Roster reads
 * the mercenary record through the service that Setup stored.
 */
#include "heroes/deployment/SquadUIPanel.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

SquadUIEntry::SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject, UIModelContextBase* pContext)
    : OwnerID(pOwnerID), UIObject(pUIObject), Context(pContext) {
  if (pUIObject != nullptr) DraggableObject = pUIObject->GetComponentInChildren<UIDraggableObject>(true);
}

SquadUIEntry::SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject, UIModelContextBase* pContext,
                           UIDraggableObject* pDraggableObject)
    : OwnerID(pOwnerID), UIObject(pUIObject), Context(pContext), DraggableObject(pDraggableObject) {}

SquadUIEntry::SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject) : OwnerID(pOwnerID), UIObject(pUIObject) {
  if (pUIObject != nullptr) DraggableObject = pUIObject->GetComponentInChildren<UIDraggableObject>(false);
}

namespace {

// Null without a container, so a panel can be set up with services missing and has to test each
// one before use.
template <class T>
std::shared_ptr<T> Resolve() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

}  // namespace

void SquadUIPanel::Setup() {
  MercManager = Resolve<IMercenaryManager>();
  GameData = Resolve<IGameData>();
  DataCenter = Resolve<library::IDataCenter>();
  MainLoopUtil = Resolve<library::IMainLoopUtility>();
  // SelfInitialize comes last because overrides such as TroopAssignmentPanel's read GameData and
  // DataCenter straight away.
  SelfInitialize();
}

void SquadUIPanel::Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData) {
  MercManager = std::move(pMercManager);
  GameData = std::move(pGameData);
  DataCenter = Resolve<library::IDataCenter>();
  MainLoopUtil = Resolve<library::IMainLoopUtility>();
  SelfInitialize();
}

void SquadUIPanel::Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil) {
  MercManager = std::move(pMercManager);
  GameData = std::move(pGameData);
  MainLoopUtil = std::move(pMainLoopUtil);
  DataCenter = Resolve<library::IDataCenter>();
  SelfInitialize();
}

void SquadUIPanel::FireOnDidCreateNewUIEntry(UIModelContextBase* pContext, UIDraggableObject* pDragObject) {
  if (OnDidCreateNewUIEntry.HasSubscribers()) OnDidCreateNewUIEntry.Invoke(pContext, pDragObject);
}

// Each link may be missing: no service, no shared container or no data gives null, which is why
// callers such as CapacityOf test the result.
std::shared_ptr<MercenarySharedData> SquadUIPanel::Roster() const {
  if (!MercManager) return nullptr;
  const auto& container = MercManager->SharedData();
  return container ? container->Data() : nullptr;
}

}  // namespace vyk::quillon
