#pragma once
// InfoUI: the building information window (scene "InfoUI", layer "HUD"), opened by the radial
// menu's information and upgrade actions, by the headquarters upgrade action and after a build of
// the resource building control. It shows one building type: its name, level and description,
// the level table (fed through the window's model context after a short delayed start-up) and,
// for the next level, the requirements, costs and duration; its buttons upgrade (or build, for a
// slot without its building), upgrade at once, demolish, speed up and finish for free.
//
//   - Repair mode: the base holds no building of the window's unique id (a window opened for a
//     slot is in repair mode until a building stands there); level 0 and the construction row.
//   - The model context's keys follow the base's state: "ContentState", "IsUpgradingToLevelMax",
//     "ButtonState", "NowButtonState", "UpgradeRepairButtonState", "CostList",
//     "PremiumCostList", "DurationText", "Duration", "Condition", "ButtonCollectionState",
//     "ToggleButtonState" and the level table's "DataType", "Level", "Context".
//   - The building's model is shown by InfoUI3D, rebuilt at every refresh.
//   - While this building's upgrade is the next to end and longer than the free-finish allowance,
//     the speed-up buttons show ("SpeedUpState"); a trigger refreshes the window when the
//     allowance is reached, and the free finish shows ("FreeFinishState").
//   - Each change of the base's buildings refreshes the window; it closes when a building stands
//     on its slot, when the building reaches (or is being upgraded to) its highest level, and
//     when the building it was opened for is gone (a finished demolition): it then never turns
//     into a construction view for no slot.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "economy/production/TriggerTime.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "screens/hud/PlayerPropertyUI.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

namespace data {
struct BuildingData;
struct BuildingLevelData;
struct Obtainable;
}  // namespace data

class BuildingUpgradeRequirementsUI;
class IGameData;
class InfoUI3D;
class SceneModelContext;

// The name, level, description and next-level stat rows of the window's building. The upgrade
// panel's stat rows are "BoostItemList" of its model context (one row per stat that differs
// between the level and the next); its two stat icons show the sprite "NoImage", the next one
// only when there is a next level.
class InfoUIBuildingInfo final : public engine::Cloneable<InfoUIBuildingInfo> {
 public:
  static constexpr const char* NAME_KEY = "LocNameReference";
  static constexpr const char* DESCRIPTION_KEY = "LocDescriptionReference";
  static constexpr const char* NO_IMAGE = "NoImage";

  void SetBuildingInfo(const data::BuildingData& pRow, int32_t pLevel);
  void SetBuildingUpgrade(const data::BuildingData& pRow, int32_t pLevel);
  void ResetUI();
  // Takes the game data from the service container once (one already set stays).
  void InjectData();

  engine::Ref<engine::GameObject> BuildingInfoRoot;
  engine::Ref<engine::GameObject> BuildingUpgradeRoot;
  engine::Ref<MultiText> BuildingNameLabel;
  engine::Ref<engine::Text> BuildingDescriptionLabel;
  engine::Ref<MultiText> BuildingLevelLabel;
  engine::Ref<engine::Text> BuildingNextLevelLabel;
  engine::Ref<engine::Text> BuildingPowerLabel;
  engine::Ref<engine::Text> BuildingNextPowerLabel;
  engine::Ref<engine::Image> BuildingStatIcon;
  engine::Ref<engine::Image> BuildingNextStatIcon;
  engine::Ref<engine::Text> BuildingStatLabel;
  engine::Ref<engine::Text> BuildingNextStatLabel;
  engine::Ref<SceneModelContext> InfoModelContext;
  std::vector<engine::Ref<engine::GameObject>> StatRoots;
  std::shared_ptr<IGameData> gameData;

 private:
  void SetName(const data::BuildingData& pRow);
  bool injected = false;
};

class InfoUI final : public engine::Cloneable<InfoUI, AshveldUI<InfoUIData>> {
 public:
  static constexpr const char* SCENE_NAME = InfoUIData::SCENE_NAME;
  static constexpr const char* BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE = "DefaultState";
  static constexpr const char* BUTTON_MODEL_VIEW_DISABLED_STATE_VALUE = "DisabledState";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.05F;
  // The next level's cost cells (resources, gold) and its upgrade time, below the window.
  static constexpr const char* COST_CELLS = "Costs";
  static constexpr const char* PREMIUM_COST_CELLS = "PremiumCosts";
  static constexpr const char* UPGRADE_TIME_LABEL = "UpgradeTime";
  static constexpr const char* UPGRADE_BUTTON = "Buttons/UpgradeButton";
  static constexpr const char* UPGRADE_NOW_BUTTON = "Buttons/UpgradeNowButton";
  static constexpr const char* FREE_FINISH_BUTTON = "Buttons/FreeFinishButton";
  static constexpr const char* DEMOLISH_BUTTON = "Buttons/DemolishButton";
  static constexpr const char* DEMOLISH_CONFIRM_BUTTON = "DestroyPromptRoot/ConfirmButton";
  static constexpr const char* DEMOLISH_NOW_BUTTON = "DestroyPromptRoot/DemolishNowButton";
  static constexpr const char* SPEED_UP_BUTTON = "Buttons/SpeedUpButton";
  static constexpr const char* GACHA_BUTTON = "Buttons/GachaButton";
  static constexpr const char* INFO_TOGGLE_BUTTON = "Buttons/InfoToggle";
  static constexpr const char* UPGRADE_TOGGLE_BUTTON = "Buttons/UpgradeToggle";
  // The next level's requirement rows, each with its go-to button.
  static constexpr const char* REQUIREMENT_ROWS = "Requirements";
  static constexpr const char* REQUIREMENT_GO_TO_BUTTON = "GoToButton";

  InfoUI() = default;
  ~InfoUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  // The content a building's level details pop-up shows.
  static constexpr const char* LEVEL_DETAILS_CONTENT = "LvlUpDetailsPopup";
  static void BuildLevelTable(engine::Transform* pParent);
  static void RegisterScene();

  void CloseWindow() override;
  void RefreshUI();
  void OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);
  void OnUpgradeClick();
  void OnUpgradeNowClick();
  void OnDemolishClicked();
  void OnDemolishConfirmed();
  void OnDemolishNowConfirmed();
  void OpenSpeedup();
  void OnFinishForFree();
  void OpenMercenaryGatcha();
  // The go-to button of a requirement row (a row of REQUIREMENT_ROWS).
  void OnHandleRequirementButton(UIModelContextBase* pRequirementContext);
  void ToggleUIState(bool pIsUpgradeState);

  int64_t BuildingUid() const { return buildingUid; }
  int32_t SlotId() const { return slotId; }
  int32_t BuildingLevel() const { return buildingLevel; }
  bool IsRepair() const;
  bool HasRunDelayedStartup() const { return hasRunDelayedStartup; }
  SceneModelContext* Context() const;

  engine::Ref<TitleBar> Title;
  // The requirement rows of the next level, written into the window's model context.
  std::shared_ptr<BuildingUpgradeRequirementsUI> RequirementsList;
  engine::Ref<engine::GameObject> DestroyPromptRoot;
  engine::Ref<engine::Text> DestroyContentLabel;
  engine::Ref<engine::Text> DestroyTimeLabel;
  engine::Ref<engine::Text> DestroyNowCostLabel;
  engine::Ref<InfoUIBuildingInfo> buildingInfo;
  engine::Ref<InfoUI3D> info3D;
  // Armed while this building's upgrade runs past the free-finish allowance.
  const TriggerTime* FreeFinishTrigger() const { return freeFinishTrigger.made.get(); }

 protected:
  void Setup(InfoUIData& pData) override;
  void DelayedStartup() override;
  void TearDown() override;

 private:
  void FindParts();
  void WireButtons();
  void Unsubscribe();
  std::shared_ptr<const PlayerBaseSharedData> Base() const;
  int32_t GetBuildingLevel() const;
  const data::BuildingLevelData* GetNextLevelData() const;
  bool CloseWindowIfMaxLevel();
  void SetTableContext();
  void CheckUpgradeRequirements(const std::vector<data::Obtainable>& pCosts, const std::function<void()>& pPass,
                                const std::function<void()>& pFail, bool pCloseWindow);
  void Prompt(const std::string& pTitle, const std::string& pContent);
  void Upgrade(bool pInstant);

  int64_t buildingUid = -1;
  int32_t slotId = -1;
  int32_t buildingType = 0;
  InfoUIData::IDInfoUIType idType = InfoUIData::IDInfoUIType::BuildingID;
  bool isInfoState = true;
  // The building the window was opened for stood in the base then.
  bool openedOnBuilding = false;
  std::shared_ptr<const data::BuildingData> buildingData;
  int32_t buildingLevel = 0;
  // Made at each set-up; a copy of the window has none until its own.
  struct OwnTrigger {
    OwnTrigger() = default;
    OwnTrigger(const OwnTrigger& /*pOther*/) {}
    OwnTrigger& operator=(const OwnTrigger& /*pOther*/) { return *this; }
    std::unique_ptr<TriggerTime> made;
  };
  OwnTrigger freeFinishTrigger;
  bool hasRunDelayedStartup = false;
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> baseDataContainer;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  bool buttonsWired = false;
};

}  // namespace vyk::quillon
