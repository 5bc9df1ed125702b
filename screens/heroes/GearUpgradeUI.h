#pragma once
// GearUpgradeUI: the window in which the player feeds junk to one gear piece (scene
// "GearUpgradeUI", layer "HUD", not pooled). It lists the player's junk, fills a row of slots with
// single pieces of it, and previews the raw experience, the completed property combinations, the
// multiplier, the level the piece would reach and its skills there. Its button runs the server
// action "UpgradeGear" against ModelContext ("ContextInstance" and "JunkMap") and then calls
// OnGearUpgraded.
//
//   - Selection is refused beyond the slot count or the player variable "JunkConsumeLimit", and
//     for a junk item whose "quantity" is 0 or unreadable.
//   - Slots past the limit are locked, each with the condition row "junkConsume" + the limit.
//   - Preview: P = X + trunc(float(R) x m); the potential level rises while P is strictly above
//     the level's requirement. The reached multiplier is shown with two decimals ("F2").
//   - OnGearUpgraded re-reads the piece; only a raised level raises OnGearLevelledUp and reports
//     "GearLevelUp" (1) to the objectives; then the selection is rebuilt where the inventory
//     still allows it.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"
#include "records/GearGameDataStorage.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

// One junk slot: its state and what it shows (the slots carry the state as "DefaultState",
// "EmptyState" or "LockedState").
struct JunkSequenceItem {
  enum class StateType : int32_t { Default = 0, Empty = 1, Locked = 2 };
  StateType State = StateType::Empty;
  library::ValueDictionaryPtr DisplayData;
};

class IObjectiveManager;
class TechSharedData;
class TitleBar;
class UIArray;
class UIModelContextBase;

class GearUpgradeUI : public engine::Cloneable<GearUpgradeUI, AshveldUI<GearUpgradeUIData>> {
 public:
  // The scene's buttons; the junk items ("ItemList/Item") and the slots ("SequenceList/Item")
  // are pressable too.
  static constexpr const char* CLEAR_BUTTON = "ClearButton";
  static constexpr const char* COMBINE_BUTTON = "CombineButton";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* EQUIP_BUTTON = "EquipButton";
  static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";
  // The panel of the known combinations (its ComboLibrary writes "Items" into its context).
  static constexpr const char* KNOWN_COMBOS = "KnownCombos";
  // The piece's experience bar and its "current/next" label, under the window's context.
  static constexpr const char* EXPERIENCE_BAR = "ExperienceBar";
  static constexpr const char* EXPERIENCE_LABEL = "ExperienceLabel";
  // The preview's labels on the window's context.
  static constexpr const char* GEAR_NAME_LABEL = "GearName";
  static constexpr const char* RAW_XP_LABEL = "RawXP";
  static constexpr const char* POTENTIAL_XP_LABEL = "PotentialXP";
  static constexpr const char* COMBO_COUNT_LABEL = "ComboCount";
  static constexpr const char* COMBO_CHANCE_LABEL = "ComboChance";
  static constexpr const char* MULTIPLIER_LABEL = "Multiplier";
  static constexpr const char* NEXT_MULTIPLIER_LABEL = "NextMultiplier";
  static constexpr const char* POTENTIAL_LEVEL_LABEL = "PotentialLevel";
  // A junk item's, a slot's or a property entry's labels, and a slot's state look.
  static constexpr const char* ITEM_NAME_LABEL = "Name";
  static constexpr const char* ITEM_QUANTITY_LABEL = "Quantity";
  static constexpr const char* ITEM_RAW_XP_LABEL = "RawXP";
  static constexpr const char* SLOT_STATE = "SlotState";
  // A known combination's row (under KNOWN_COMBOS): the bonus it adds.
  static constexpr const char* COMBO_BONUS_LABEL = "Bonus";
  // The list of the piece's skills at the level it would reach, and a skill's description.
  static constexpr const char* POTENTIAL_SKILLS = "PotentialSkills";
  static constexpr const char* SKILL_DESCRIPTION_LABEL = "Description";
  enum class ScreenState : int32_t { SelectJunkState = 0, CombinationCompleteState = 1 };
  static constexpr const char* TITLE = "GEAR_UPGRADE_SCREEN";
  static constexpr const char* JUNK_LIMIT_VARIABLE = "JunkConsumeLimit";
  static constexpr int32_t DEFAULT_SLOT_COUNT = 5;
  static constexpr const char* MODEL_VIEW_KEY_GEAR_CONTEXT = "Gear";
  static constexpr const char* MODEL_VIEW_KEY_CONTENT_STATE = "ContentState";
  static constexpr const char* MODEL_VIEW_KEY_LEVEL = "level";
  static constexpr const char* MODEL_VIEW_KEY_POTENTIAL_LEVEL = "potentialLevel";
  static constexpr const char* MODEL_VIEW_KEY_XP = "xp";
  static constexpr const char* MODEL_VIEW_KEY_POTENTIAL_XP = "potentialXpWithMultiplier";
  static constexpr const char* MODEL_VIEW_KEY_XP_MULTIPLIER = "xpMultiplier";
  static constexpr const char* MODEL_VIEW_KEY_CURRENT_XP_MULTIPLIER = "xpCurrentMultiplier";
  static constexpr const char* MODEL_VIEW_KEY_COMBO_COUNT = "comboCount";
  static constexpr const char* MODEL_VIEW_KEY_COMBO_CHANCE = "comboChance";
  static constexpr const char* MODEL_VIEW_KEY_POTENTIAL_LEVEL_STATE = "PotentialLevelState";
  static constexpr const char* MODEL_VIEW_COMBINATION_STATE = "CombinationState";
  static constexpr const char* MODEL_VIEW_COMBINE_AVAILABLE_STATE = "CombineAvailableState";
  static constexpr const char* MODEL_VIEW_KEY_QUANTITY = "quantity";
  static constexpr const char* MODEL_VIEW_KEY_JUNK_CONTEXTS = "CurrentlySelectedJunk";
  static constexpr const char* MODEL_VIEW_KEY_JUNK_MAP = "JunkMap";
  static constexpr const char* MODEL_VIEW_KEY_ITEM_STATE = "SelectableState";
  static constexpr const char* ITEM_STATE_DEFAULT = "DefaultState";
  static constexpr const char* ITEM_STATE_LOCKED = "LockedState";
  static constexpr const char* COMBINATION_STATE_AVAILABLE = "AvailableState";
  static constexpr const char* COMBINATION_STATE_UNAVAILABLE = "UnavailableState";

  engine::UIEvent<> OnGearLevelledUp;
  int32_t SlotCount = DEFAULT_SLOT_COUNT;

  GearUpgradeUI() = default;
  GearUpgradeUI(const GearUpgradeUI& pOther) : Cloneable(pOther), SlotCount(pOther.SlotCount) {}
  ~GearUpgradeUI() override;

  void OnItemSelected(UIModelContextBase* pContext);
  void OnActiveSelectionSelected(UIModelContextBase* pContext);
  void OnClearButtonPressed();
  void OnCombineButtonPressed() {}
  void OnContinueButtonPressed() {}
  void OnEquipButtonPressed();
  void OnGearUpgraded();

  UIModelContextBase* ModelContext() const { return modelContext.Get(); }
  UIArray* SequenceList() const { return sequenceList.Get(); }
  UIArray* ItemList() const { return itemList.Get(); }
  UIArray* PropertyArray() const { return propertyArray.Get(); }
  int32_t CachedGearLevel() const { return cachedGearLevel; }
  size_t SelectedCount() const { return selectedContexts.size(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(GearUpgradeUIData& pData) override;
  void TearDown() override;

 private:
  using PropertyList = std::vector<library::ValueDictionaryPtr>;

  bool SelectOrDeselect(UIModelContextBase* pItem, bool pSelected);
  void RefreshJunkList();
  void RefreshPreview();
  void TakeGearContext(const library::ValueDictionaryPtr& pContext);
  PropertyList PopulateJunk(UIModelContextBase& pTarget, const data::Obtainable& pObtainable);
  int64_t JunkLimit() const;
  void Subscribe(bool pOn);
  void OnInventoryChanged(std::shared_ptr<InventorySharedData>) { RefreshJunkList(); }
  void OnTechChanged(std::shared_ptr<TechSharedData>) { RefreshPreview(); }
  void OnRosterChanged(std::shared_ptr<MercenarySharedData>) {}

  engine::Ref<TitleBar> title;
  engine::Ref<UIArray> sequenceList;
  engine::Ref<UIArray> itemList;
  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<UIArray> propertyArray;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<const IGearData> gearInstanceData;
  std::shared_ptr<const data::GearData> gearData;
  int32_t cachedGearLevel = 0;
  ScreenState currentScreenState = ScreenState::SelectJunkState;
  std::vector<engine::Ref<UIModelContextBase>> selectedContexts;
  std::map<int32_t, PropertyList> propertyCache;
  std::map<int32_t, PropertyList> propertyContextById;
  std::map<int32_t, library::ValueDictionaryPtr> currentGearPropertyContextById;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  std::shared_ptr<library::DataContainer<TechSharedData>> techContainer;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> rosterContainer;
};

}  // namespace vyk::quillon
