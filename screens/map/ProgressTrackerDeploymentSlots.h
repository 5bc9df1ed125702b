#pragma once
// ProgressTrackerDeploymentSlots: the deployment section of the tracker window: the player's
// marches under way, the gathering rallies the player leads and the open slots up to the boosted
// "MaxMarches" (see DeploymentSlotEntries), written under "DeploymentSlots" and
// "IdleDeploymentSlotsCount" into its model context (ModelContext, else the one on its object).
//
//   - Init binds the services and follows the army, rally, base and boost records (filled at
//     once); destruction drops the subscriptions.
//
// Main thread only.

#include <memory>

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
class IArmyManager;
}
class IGameData;
class IRallyManager;
class UIModelContextBase;

class ProgressTrackerDeploymentSlots final : public engine::Cloneable<ProgressTrackerDeploymentSlots> {
 public:
  static constexpr const char* SLOTS_KEY = "DeploymentSlots";
  static constexpr const char* IDLE_KEY = "IdleDeploymentSlotsCount";

  ProgressTrackerDeploymentSlots() = default;
  ProgressTrackerDeploymentSlots(const ProgressTrackerDeploymentSlots& pOther);
  ProgressTrackerDeploymentSlots& operator=(const ProgressTrackerDeploymentSlots&) = delete;
  ~ProgressTrackerDeploymentSlots() override;

  engine::Ref<UIModelContextBase> ModelContext;

  void Init(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
            std::shared_ptr<army::IArmyManager> pArmyManager, std::shared_ptr<IRallyManager> pRallyManager);
  void Refresh();

 protected:
  void OnDestroy() override;

 private:
  void TearDown();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<army::IArmyManager> armyManager;
  std::shared_ptr<IRallyManager> rallyManager;
  library::DataContainer<army::ArmySharedData>::Callback armyListener;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
