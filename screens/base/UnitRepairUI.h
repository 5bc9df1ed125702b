#pragma once
// The repair window of the player base (scene "UnitRepairUI", layer "HUD") and its unit items.
//
// UnitRepairUI lists the player's damaged units (inventory type Damaged, 9), one row per unit
// type in the inventory's order, each with a slider choosing how many to repair (truncated:
// half of 5 damaged is 2). It shows the power the chosen repair restores (the units' boosted
// power), the repair capacity (the boosted player variable healingCapacityVariableName,
// "ArmyHealingCapacity"), one cost per resource (white when held, red when not) and a gold
// price. Every change of the units (7), the damaged units (9) or the boosts rebuilds the rows and
// resets the chosen amounts. Repair tests the resource costs (the need-more-resources prompt
// when short) and collects the repair list; repair now tests the gold price with the
// insufficient-funds prompt. The costs of a repair are 0 until the game data gives them, and
// nothing is sent yet: the window stops at the collected list (LastRepairList).
//
// The scene-set parts are children named after their fields ("PowerGainLabel", "OilAmountLabel",
// "RepairButton/RepairButtonBorderGrey", "TimerRoot/TimerSliderLabel", ...); Label(name) finds a
// label among them.
//
// UnitModuleItem is a selectable entry of one unit type with the owned count.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "binding/lists/UICollection.h"
#include "core/DataContainer.h"
#include "data/core/BoostSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "records/Platoon.h"
#include "records/UnitGameDataStorage.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/InjectedUIItem.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/widgets/UIGreyscaleController.h"

namespace vyk::quillon {

class IGameData;

struct UnitRepairUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "UnitRepairUI";
  static constexpr const char* LAYER_NAME = "HUD";
  UnitRepairUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

struct RepairAmounts {
  RepairAmounts(int32_t pType, int64_t pQueued, int64_t pDamaged, int64_t pOwned)
      : Type(pType), Queued(pQueued), Damaged(pDamaged), Owned(pOwned) {}
  int32_t Type;
  int64_t Queued;
  int64_t Damaged;
  int64_t Owned;
};

class UnitRepairItem final : public engine::Cloneable<UnitRepairItem> {
 public:
  static constexpr const char* NAME = "Name";
  static constexpr const char* OWNED = "Owned";
  static constexpr const char* RANK_ICON = "RankIcon";
  static constexpr const char* UNIT_ICON = "UnitIcon";
  static constexpr const char* SLIDER = "Slider";
  static constexpr const char* AMOUNT = "Amount";
  static constexpr const char* MAX_AMOUNT = "MaxAmount";

  UnitRepairItem() = default;
  // A copy listens to its own slider at its first Set.
  UnitRepairItem(const UnitRepairItem& pOther) : Cloneable(pOther) {}

  static engine::GameObject* BuildTemplate(engine::Transform* pParent, const char* pName);

  void Set(const RepairAmounts& pAmounts, std::function<void()> pChangedCallback, const IGameData* pGameData);
  void SetMaxQueued();
  const data::UnitData* GetUnitData() const { return unitData; }
  int64_t GetAmountQueued() const { return amount; }
  int64_t Damaged() const { return damaged; }
  int32_t TypeID() const { return typeID; }
  void OnSliderChange(float pValue);

  engine::Text* NameLabel() const { return Label(NAME); }
  engine::Text* OwnedLabel() const { return Label(OWNED); }
  engine::Text* AmountLabel() const { return Label(AMOUNT); }
  engine::Text* MaxAmountLabel() const { return Label(MAX_AMOUNT); }
  engine::Slider* AmountSlider() const;

 private:
  engine::Text* Label(const char* pName) const;

  int32_t typeID = 0;
  int64_t amount = 0;
  int64_t damaged = 0;
  std::function<void()> changedCallback;
  const data::UnitData* unitData = nullptr;
  // The table that holds unitData.
  std::shared_ptr<const void> unitTable;
  bool listening = false;
};

class UnitRepairUI final : public engine::Cloneable<UnitRepairUI, AshveldUI<UnitRepairUIData>> {
 public:
  static constexpr const char* TITLE_TEXT = "REPAIR_CENTER_NAME";
  static constexpr const char* DEFAULT_HEALING_CAPACITY_VARIABLE = "ArmyHealingCapacity";
  static constexpr const char* ITEM_ROOT = "Items";
  static constexpr const char* ITEM_TEMPLATE = "ItemTemplate";
  static constexpr const char* REPAIR_BUTTON = "RepairButton";
  static constexpr const char* REPAIR_NOW_BUTTON = "RepairNowButton";
  static constexpr const char* QUEUE_ALL_BUTTON = "QueueAllButton";
  static constexpr const char* SPEED_UP_BUTTON = "SpeedUpButton";
  static constexpr const char* TIMER_ROOT = "TimerRoot";
  static constexpr int32_t UNIT_TYPE = 7;
  static constexpr int32_t DAMAGED_TYPE = 9;
  static constexpr int32_t RESOURCE_TYPE = 1;

  std::string healingCapacityVariableName = DEFAULT_HEALING_CAPACITY_VARIABLE;

  UnitRepairUI() = default;
  // A copy takes no rows or listeners: it makes its own at its set-up.
  UnitRepairUI(const UnitRepairUI& pOther) : Cloneable(pOther), healingCapacityVariableName(pOther.healingCapacityVariableName) {}
  ~UnitRepairUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void OnInventoryDataChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnBoostDataChanged(const std::shared_ptr<BoostSharedData>& pData);
  void OnQueuedAmountChanged();
  void MapQuantityData(UnitRepairItem* pItem, const RepairAmounts& pData, int32_t pIndex);
  void SetCostLabel(engine::Text* pLabel, int64_t pCost, const std::string& pResourceTypeRef);
  int32_t GetResourceType(const std::string& pResourceTypeRef) const;
  std::vector<data::Platoon> GetRepairList() const;
  void OnRepairClicked();
  void OnRepairNowClicked();
  void OnQueueAllClicked();
  void OnRepairSpeedUp() {}
  void SetRepairActive(bool pIsActive);
  void UpdateTimer();

  std::vector<UnitRepairItem*> Rows() const;
  int32_t RepairMax() const { return repairMax; }
  int64_t PowerGain() const { return powerGain; }
  const std::vector<data::Platoon>& LastRepairList() const { return lastRepairList; }
  engine::Text* Label(const char* pName) const;

 protected:
  void Setup(UnitRepairUIData& pData) override;
  void TearDown() override;

 private:
  void OnDataChanged();
  void Unsubscribe();
  engine::Button* NamedButton(const char* pName) const;

  std::unique_ptr<UICollection<UnitRepairItem>> ItemCollection;
  std::shared_ptr<InventorySharedData> inventoryData;
  std::shared_ptr<BoostSharedData> boostData;
  int32_t repairMax = 0;
  int64_t powerGain = 0;
  int64_t oilCost = 0;
  int64_t metalCost = 0;
  int64_t foodCost = 0;
  int64_t energyCost = 0;
  int64_t coinCost = 0;
  int64_t goldCost = 0;
  std::unordered_map<int32_t, int64_t> CostDictionary;
  int64_t timerAmount = 0;
  float timerTotalTime = 0.0F;
  float timerEndTimeStamp = 0.0F;
  std::function<void()> OnQueuedAmountChangedProxy;
  std::vector<data::Platoon> lastRepairList;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
  bool subscribed = false;
  bool buttonsWired = false;
};

class UnitModuleItem final : public engine::Cloneable<UnitModuleItem, InjectedUIItem> {
 public:
  static constexpr const char* OWNED = "textOwned";
  static constexpr const char* TOGGLE = "ItemToggleButton";

  ~UnitModuleItem() override { ClickCallback = nullptr; }

  static engine::GameObject* BuildTemplate(engine::Transform* pParent, const char* pName);

  void SetData(const data::UnitData& pData, std::function<void(int32_t)> pCallback);
  void OnUpDateUIWithProductionFinish(int32_t pId, int32_t pAmount);
  void SetStatus(bool IsActive);
  void ItemGetClick();

  int32_t Id() const { return id; }
  int64_t Amount() const { return amount; }
  engine::Text* TextOwned() const;
  engine::Toggle* ItemToggleButton() const;

  std::function<void(int32_t)> ClickCallback;

 protected:
  void OnDestroy() override {
    ClickCallback = nullptr;
    InjectedUIItem::OnDestroy();
  }

 private:
  int32_t id = 0;
  int64_t amount = 0;
};

}  // namespace vyk::quillon
