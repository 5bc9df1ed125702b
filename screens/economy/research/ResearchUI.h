#pragma once
// ResearchUI: the research window of one technology (scene "ResearchUI", layer "HUD", pooled),
// opened with the technology's id. Its logic is ResearchUISteps over the window's model context
// (on the window's root) and the requirement panel, whose context is on the "Requirements" child.
//
//   - Setup makes the steps for the data's technology (the research requests go to the bound
//     research service) and runs their set-up, then the base set-up; a pooled window opened
//     again starts over with the new technology.
//   - The per-frame late step moves the progress of both contexts.
//   - TearDown: the steps' listeners and trigger, then the panel, then the base tear-down.
//   - The handlers bound to the view forward to the steps.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "screens/economy/research/ResearchRequirementsUI.h"
#include "screens/economy/research/ResearchUISteps.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class IConditionEvaluator;
class IStoreGenericManager;
class TechManager;
class TechLevelTable;

struct ResearchUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ResearchUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit ResearchUIData(int32_t pTechID) : SelectedTechID(pTechID) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  bool EnablePooling() const override { return true; }
  const int32_t SelectedTechID;
};

class ResearchUI final : public engine::Cloneable<ResearchUI, AshveldUI<ResearchUIData>> {
 public:
  static constexpr const char* REQUIREMENTS = "Requirements";
  // What the window tells of the technology (below "Technology"): its name and icon, its level of
  // the highest, the next level, the next level's description and the current one's, how long
  // the next level takes, its instant gold cost with the gold icon, the time left of its running
  // research, and how far the player got with it (a state each of "Locked", "Unlocked",
  // "Progress" and "Mastered").
  static constexpr const char* TECHNOLOGY = "Technology";
  static constexpr const char* TECH_NAME = "Name";
  static constexpr const char* TECH_ICON = "Icon";
  static constexpr const char* TECH_LEVEL = "Level";
  static constexpr const char* TECH_NEXT_LEVEL = "NextLevel";
  static constexpr const char* TECH_DESCRIPTION = "Description";
  static constexpr const char* TECH_CURRENT_DESCRIPTION = "CurrentDescription";
  static constexpr const char* TECH_REQUIRED_TIME = "RequiredTime";
  static constexpr const char* TECH_PREMIUM_COST = "PremiumCost";
  static constexpr const char* TECH_PREMIUM_COST_ICON = "PremiumCostIcon";
  static constexpr const char* TECH_PROGRESS = "Progress";
  static constexpr const char* TECH_STATE = "State";
  // The requirement panel's cost cells: the next level's resources and its gold.
  static constexpr const char* COSTS = "Costs";
  static constexpr const char* PREMIUM_COSTS = "PremiumCosts";
  // The technology's level table: it reads the row ("Context") and level ("Level") the window
  // writes, with one level column.
  static constexpr const char* LEVEL_TABLE = "LevelInfoTable";
  static constexpr const char* LEVEL_COLUMN = "Level";
  static constexpr const char* LEVEL_HEADER = "LEVEL";
  static constexpr const char* BOOST_COLUMN = "Boost";
  // The window's buttons (below "Buttons"), each running the handler of its name.
  static constexpr const char* RESEARCH_BUTTON = "Buttons/ResearchButton";
  static constexpr const char* RESEARCH_NOW_BUTTON = "Buttons/ResearchNowButton";
  static constexpr const char* SPEED_UP_BUTTON = "Buttons/SpeedUpButton";
  static constexpr const char* FINISH_FREE_BUTTON = "Buttons/FinishFreeButton";
  static constexpr const char* GACHA_BUTTON = "Buttons/GachaButton";

  ResearchUI() = default;
  // A copy takes the editor values; its steps are made at its own set-up.
  ResearchUI(const ResearchUI& pOther)
      : Cloneable(pOther), QueueBusyResearchingDisplayPackageName(pOther.QueueBusyResearchingDisplayPackageName) {}
  ~ResearchUI() override;

  // Editor value: the display package of the busy-queue requirement row.
  std::string QueueBusyResearchingDisplayPackageName;

  void OnResearchClicked();
  void OnResearchNowClicked();
  void OnSpeedUPClicked();
  void OnFinishFreeClicked();
  void OnHandleRequirementButton(UIModelContextBase* pRequirementContext);
  void OpenMercenaryGatcha();

  UIModelContextBase* ModelContext() const;
  // Adds the level table below pRoot (made by the scene; the object of its model context).
  static TechLevelTable* AddLevelTable(engine::GameObject* pRoot);
  static void BuildTechnology(engine::GameObject* pRoot);
  TechLevelTable* LevelTable() const;
  UIModelContextBase* RequirementsContext() const;
  ResearchUISteps* Steps() const { return steps.get(); }
  int32_t selectedTechID() const { return steps ? steps->selectedTechID : -1; }

  // The window's template under pRoot (the scene's first root): the model context, the
  // requirement panel, the level table, the buttons and the device back key (it closes the window).
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void SelfInject() override;
  void Setup(ResearchUIData& pData) override;
  void TearDown() override;
  void LateUpdate() override;

 private:
  void EndSteps();
  void WireButtons();

  std::shared_ptr<TechManager> techManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IStoreGenericManager> storeManager;
  std::unique_ptr<ResearchRequirementsUI> requirementsUI;
  std::unique_ptr<ResearchUISteps> steps;
  bool buttonsWired = false;
};

}  // namespace vyk::quillon
