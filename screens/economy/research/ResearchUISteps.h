#pragma once
// ResearchUISteps: the logic of the research window of one technology (the window owns the
// scene, the panel's view and the progress bar) over its model context and services.
//
//   - Setup writes the technology's display package, listens to the tech and player base
//     shared data (each change refreshes) and refreshes once; TearDown undoes it.
//   - OnTechDataChanged writes the level table keys ("DataType", "Level", "Context"), "TechID",
//     "TechLevel", "TechNextLevel", "TechMaxLevel", "TechLevelOfMaxLevel", "techDescription"
//     (of the next level, or the maximum), "currentTechDescription" (above level 0),
//     "TechRequiredTime", "TechPremiumCost", "TechPremiunCostIcon", "TechBonus", "TechState"
//     (Locked, Unlocked, Progress, Mastered), "ResearchProgressState" (ResearchAvailable,
//     ResearchLocked, ResearchInProgress, ResearchFinishFree) and the progress values, and sets
//     up the panel.
//   - TechBecameFree refreshes the window when the running research becomes free to finish
//     (armed for the clamped time left minus the free-finish time); LateUpdate moves the
//     progress values of both contexts every frame while a countdown runs.
//   - Research starts pass CheckResearchRequirements: nothing without a next level, while any
//     research runs (unless bypassed: the instant start), or when the evaluator refuses the
//     level; then the costs must be payable (no prompt).
//   - OnSpeedUPClicked opens the speed-up window for research, focused on this technology;
//     OnHandleRequirementButton runs a requirement row's 'go to'; OpenMercenaryGatcha opens the
//     gacha carousel.
//   - The instant start asks the gold confirmation like every gold spend (the store manager's
//     rule; without one or without a price the player is asked); without the gold it opens
//     the bundle store.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "records/Obtainable.h"
#include "records/TechDataStorage.h"
#include "data/core/TechSharedData.h"
#include "economy/production/TriggerTime.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

class IConditionEvaluator;
class IGameData;
class IStoreGenericManager;
class IWindowUIManager;
class ResearchRequirementsUI;
class TechManager;
class UIModelContextBase;

class ResearchUISteps {
 public:
  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IConditionEvaluator> conditionEvaluator;
    std::shared_ptr<IWindowUIManager> windows;
    std::shared_ptr<IStoreGenericManager> storeManager;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;  // drives TechBecameFree
  };
  // The research requests (the research service's, see ActionsOf).
  struct Actions {
    std::function<void(int32_t)> UpgradeTech;
    std::function<void(int32_t)> UpgradeTechNow;
    std::function<void(int32_t)> FinishTechForFree;
  };
  static Actions ActionsOf(const std::shared_ptr<TechManager>& pTechManager);

  // Unset services are resolved from the game container.
  ResearchUISteps(int32_t pTechId, Services pServices, Actions pActions);
  ~ResearchUISteps();
  ResearchUISteps(const ResearchUISteps&) = delete;
  ResearchUISteps& operator=(const ResearchUISteps&) = delete;

  UIModelContextBase* ModelContext = nullptr;
  ResearchRequirementsUI* requirementsUI = nullptr;

  void Setup();
  void TearDown();
  void OnTechDataChanged();
  // The per-frame step, after the frame's updates.
  void LateUpdate();
  void CheckResearchRequirements(const std::vector<data::Obtainable>& pCosts, const std::function<void()>& pOnPass,
                                 const std::function<void()>& pOnFail, bool pBypassQueueCheck);
  void OnResearchClicked();
  void OnResearchNowClicked();
  void OnFinishFreeClicked();
  void OnSpeedUPClicked();
  void OnHandleRequirementButton(UIModelContextBase* pRequirementContext);
  void OpenMercenaryGatcha();

  int32_t selectedTechID = -1;
  float TotalTime = 0.0F;
  float EndTimeStamp = 0.0F;
  const data::TechLevelData* nextLevelData = nullptr;
  std::unique_ptr<TriggerTime> TechBecameFree;
  std::unique_ptr<library::ElapsedTime> elapsedTime;

 private:
  std::shared_ptr<const TechSharedData> Techs() const;
  void UpdateProgessValues();
  void OnTechsChanged(std::shared_ptr<TechSharedData>);
  void OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData>);
  bool FinishableForFree(float pRemaining) const;

  Services services;
  Actions actions;
  library::DataContainer<TechSharedData>::Callback techsChanged;
  library::DataContainer<PlayerBaseSharedData>::Callback playerBaseChanged;
  bool listening = false;
};

}  // namespace vyk::quillon
