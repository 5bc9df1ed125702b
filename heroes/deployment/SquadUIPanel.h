#pragma once
// SquadUIPanel: the base of the panels of the squad windows (the squad list, the formation
// viewer, the info panels, the roster grid). It holds the services every panel reads and the
// operations through which a window drives all its panels alike; each does nothing here.
// SquadUIEntry: one entry a panel shows (the id it stands for, its object, context and drag widget).
//
// Guarantees:
//   - Every Setup resolves what it is not given from the service container (none without one),
//     then runs SelfInitialize.
//   - FireOnDidCreateNewUIEntry raises OnDidCreateNewUIEntry (entry context, drag widget or null)
//     only when it has subscribers; hosts subscribe before Setup so they see every entry.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "data/core/SimMercenary.h"
#include "heroes/IMercenaryManager.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/windows/input/UIDraggableObject.h"

namespace vyk::quillon {

using mercenary::IMercenaryManager;
// A mercenary's row in a squad (the server's record of it).
using SquadPosition = network::servermessages::HeroArmyPosition;

// The squad panels share simulated members by identity: a lane keys its spots by the object.
using SimMercenaryPtr = std::shared_ptr<SimMercenary>;

class SquadUIEntry {
 public:
  // The drag widget is the first one on the object or below it, inactive ones included.
  SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject, UIModelContextBase* pContext);
  SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject, UIModelContextBase* pContext,
               UIDraggableObject* pDraggableObject);
  // The drag widget is the first one on the object or its active children; no context.
  SquadUIEntry(int32_t pOwnerID, engine::GameObject* pUIObject);
  virtual ~SquadUIEntry() = default;

  int32_t OwnerID = 0;
  engine::Ref<engine::GameObject> UIObject;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIDraggableObject> DraggableObject;
};

class SquadUIPanel : public engine::Component {
 public:
  using EntryCreated = library::MulticastDelegate<UIModelContextBase*, UIDraggableObject*>;

  EntryCreated OnDidCreateNewUIEntry;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtil;
  std::shared_ptr<IMercenaryManager> MercManager;

  void Setup();
  void Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData);
  void Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData,
             std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil);

  virtual void SelfInitialize() {}
  virtual void OnAssignedMercToSquad(const SimMercenaryPtr& /*pMerc*/) {}
  virtual void OnUnassignedMercToSquad(const SimMercenaryPtr& /*pMerc*/) {}
  virtual void SetSquad(const std::vector<SimMercenaryPtr>& /*pSquad*/) {}
  virtual void DeactivateTemplates() {}
  virtual void ClearUI() {}
  virtual void FireOnDidCreateNewUIEntry(UIModelContextBase* pContext, UIDraggableObject* pDragObject);

  // The roster record of the mercenary service; null before set-up or without one.
  std::shared_ptr<MercenarySharedData> Roster() const;

 protected:
  SquadUIPanel() = default;
  SquadUIPanel(const SquadUIPanel& pOther) : engine::Component(pOther) {}
};

}  // namespace vyk::quillon
