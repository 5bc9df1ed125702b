#pragma once
// ProgressTrackerDeploymentSlots: the deployment section of the tracker window: the player's
// marches under way, the gathering rallies the player leads and the open slots up to the boosted
// "MaxMarches" (see DeploymentSlotEntries), written under "DeploymentSlots" and
// "IdleDeploymentSlotsCount" into its model context (ModelContext, else the one on its object).
//
//   - Init binds the services and follows the army, rally, base and boost records (filled at
//     once); destruction drops the subscriptions.
//   - The slot panels (DeploymentSlots, each with a UIDeploymentModelView) show the player's
//     marches under way (neither invalid, pending nor waiting for a rally), then the rallies the
//     player leads that are still gathering, from the first panel on and never limited by
//     "MaxMarches"; the panels after them are "SlotOpen" below the boosted "MaxMarches" and
//     "SlotLocked" from there ("SlotState" in each panel's context). A panel that turns open or
//     locked keeps its old row.
//   - A march that leaves the list (by army id) raises the overlay's raw notification
//     "DEPLOYMENT_RETURNED_NOTIFICATION" with its starting cell; the first refresh raises none.
//     Each game context (base, map) has its own slots over the same records: only the slots on
//     the current game stack raise it, so a return is announced once.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace army {
class IArmyData;
class IArmyManager;
}
class IRallyData;
class IGameData;
class IDeploymentContext;
class IRallyManager;
class UIDeploymentModelView;
class UIModelContextBase;

class ProgressTrackerDeploymentSlots final : public engine::Cloneable<ProgressTrackerDeploymentSlots> {
 public:
  static constexpr const char* SLOTS_KEY = "DeploymentSlots";
  static constexpr const char* IDLE_KEY = "IdleDeploymentSlotsCount";
  static constexpr const char* SLOT_STATE_KEY = "SlotState";
  static constexpr const char* SLOT_USED = "SlotUsed";
  static constexpr const char* SLOT_OPEN = "SlotOpen";
  static constexpr const char* SLOT_LOCKED = "SlotLocked";
  static constexpr const char* RETURNED_TEXT_ID = "DEPLOYMENT_RETURNED_NOTIFICATION";

  ProgressTrackerDeploymentSlots() = default;
  ProgressTrackerDeploymentSlots(const ProgressTrackerDeploymentSlots& pOther);
  ProgressTrackerDeploymentSlots& operator=(const ProgressTrackerDeploymentSlots&) = delete;
  ~ProgressTrackerDeploymentSlots() override;

  engine::Ref<UIModelContextBase> ModelContext;
  // The slot panels in display order, each carrying a UIDeploymentModelView, and the per-slot
  // panels their buttons show and hide.
  std::vector<engine::Ref<engine::GameObject>> DeploymentSlots;
  std::vector<engine::Ref<engine::GameObject>> displayObject;
  std::vector<engine::Ref<engine::GameObject>> displayAvailableObject;
  std::string maxMarchNumberVariableName = "MaxMarches";

  void Init(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
            std::shared_ptr<army::IArmyManager> pArmyManager, std::shared_ptr<IRallyManager> pRallyManager);
  void Refresh();
  // The four records the slots follow: each change refreshes them (the other records read afresh).
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  void OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pData);
  void OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);
  void OnBoostsDataChanged(const std::shared_ptr<BoostSharedData>& pData);
  void SetDeploymentSlot(std::shared_ptr<IDeploymentContext> pContext, const std::string& pState, int32_t pIndex);
  void ToggleStateDisplay(int32_t pIndex);
  void ToggleStateDisplayAvailable(int32_t pIndex);
  const std::vector<UIDeploymentModelView*>& DeploymentModelViewList() const { return deploymentModelViewList; }

 protected:
  void OnDestroy() override;

 private:
  void TearDown();
  void OnDeploymentDataChanged();
  // True unless the slots sit in a window of a game stack that is not the current one.
  bool IsOnTheCurrentGameStack() const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<army::IArmyManager> armyManager;
  std::shared_ptr<IRallyManager> rallyManager;
  library::DataContainer<army::ArmySharedData>::Callback armyListener;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
  bool subscribed = false;
  std::vector<UIDeploymentModelView*> deploymentModelViewList;
  std::vector<std::shared_ptr<army::IArmyData>> myDeployments;
  std::vector<std::shared_ptr<IRallyData>> myRallies;
};

}  // namespace vyk::quillon
