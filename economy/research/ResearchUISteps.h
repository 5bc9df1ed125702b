#pragma once
// ResearchUISteps: the logic of the research window of one technology (the window owns the
// scene, the panel's view and the progress bar) over its model context and services.
//
//   - OnTechDataChanged writes "TechID", "TechLevel", "TechNextLevel", "TechMaxLevel",
//     "TechRequiredTime", "TechPremiumCost", "TechBonus", "TechState" (Locked, Unlocked,
//     Progress, Mastered), "ResearchProgressState" (ResearchAvailable, ResearchLocked,
//     ResearchInProgress, ResearchFinishFree) and the progress values, and sets up the panel.
//   - Research starts pass CheckResearchRequirements: nothing without a next level, while any
//     research runs (unless bypassed: the instant start), or when the evaluator refuses the
//     level; then the costs must be payable (no prompt).
//   - The instant start asks the gold confirmation like every gold spend (the store manager's
//     rule; without one or without a price the player is asked); without the gold it opens
//     the bundle store.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "data/Obtainable.h"
#include "data/TechDataStorage.h"
#include "data/core/TechSharedData.h"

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

  UIModelContextBase* ModelContext = nullptr;
  ResearchRequirementsUI* requirementsUI = nullptr;

  void OnTechDataChanged();
  void CheckResearchRequirements(const std::vector<data::Obtainable>& pCosts, const std::function<void()>& pOnPass,
                                 const std::function<void()>& pOnFail, bool pBypassQueueCheck);
  void OnResearchClicked();
  void OnResearchNowClicked();
  void OnFinishFreeClicked();

  int32_t selectedTechID = -1;
  float TotalTime = 0.0F;
  float EndTimeStamp = 0.0F;
  const data::TechLevelData* nextLevelData = nullptr;

 private:
  std::shared_ptr<const TechSharedData> Techs() const;
  void UpdateProgessValues();

  Services services;
  Actions actions;
};

}  // namespace vyk::quillon
