#pragma once
// The item lists of the layout editor's tray.
//
// BaseBuildingInventoryDataProvider (data type "BaseBuildings"): one entry per building type that
// can stand on free ground, in table order, followed by one entry per kind of prop the player
// owns, in inventory order.
//   - A building's count is the free slots of its slot type (when its level 1 condition holds or
//     it has no level 1 data); a movable type counts the player variable "BaseSupply" instead and
//     is labelled with the text of "SUPPLY". A non-movable type of "ForwardOperatingBase", or one
//     whose slot type the scene already has, is not listed.
//   - Each building entry carries "InventoryLabel", "InventoryCount", "Level" 1, "FilterTag",
//     "AvailableScriptingTag" / "UnavailableScriptingTag" ("Available_" / "Unavailable_" + the
//     type's DebugName), "BuildTime" (the text of "INSTANT_TEXT" under 1 s), "MeetsAllConditions",
//     "Conditions" (one row per leaf condition: rows that only point at other rows through
//     "OtherConditionIsTrue" are followed, at most MAX_CONDITION_DEPTH deep; a missing row or a
//     cycle counts as unmet and adds no row), "Costs" and "Available" (count above 0, conditions
//     met, costs held).
//   - A prop entry counts the owned props of its kind minus those placed in the base.
//   - FilterTagsWithConstructables gains the filter tag of every entry with a count above 0 and
//     never loses one while the provider lives.
//   - The whole list is rebuilt on every change of the inventory, the slots or the buildings; the
//     prop entries alone when the base registers or unregisters a prop.
//
// BasePropsInventoryDataProvider (data type "BaseProps"): the owned props only, each with
// "InventoryCount" (owned minus placed, 64-bit) and "Level" 1; rebuilt on inventory changes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "core/Delegate.h"
#include "data/core/PlayerHoldings.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"

namespace vyk::quillon {

class IPlayerBaseManager;

class BaseBuildingInventoryDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "BaseBuildings";
  static constexpr const char* AVAILABLE_SCRIPTING_TAG_KEY = "AvailableScriptingTag";
  static constexpr const char* AVAILABLE_SCRIPTING_TAG_PREFIX = "Available_";
  static constexpr const char* UNAVAILABLE_SCRIPTING_TAG_KEY = "UnavailableScriptingTag";
  static constexpr const char* UNAVAILABLE_SCRIPTING_TAG_PREFIX = "Unavailable_";
  static constexpr const char* SUPPLY_TEXT = "SUPPLY";
  static constexpr const char* INSTANT_TEXT = "INSTANT_TEXT";
  static constexpr const char* BASE_SUPPLY_VARIABLE = "BaseSupply";
  static constexpr const char* FORWARD_OPERATING_BASE = "ForwardOperatingBase";
  static constexpr const char* OTHER_CONDITION_IS_TRUE = "OtherConditionIsTrue";
  static constexpr int32_t BUILDING_PROP_TYPE = 10;
  static constexpr int32_t MAX_CONDITION_DEPTH = 16;

  BaseBuildingInventoryDataProvider();
  ~BaseBuildingInventoryDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;

  const std::vector<std::string>& FilterTagsWithConstructables() const { return filterTagsWithConstructables; }

  void BuildWholeList();
  void BuildPropsOnly();

 private:
  void BuildBuildingEntries();
  void BuildPropEntries();
  void Assign();
  void AddFilterTag(const library::ValueDictionary& pEntry, int64_t pCount);
  bool FlattenCondition(const std::string& pReference, library::ValueList& pRows, int32_t pDepth,
                        std::vector<std::string>& pPath) const;
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { BuildWholeList(); }
  void OnSlotsChanged(const std::shared_ptr<PlayerBaseSlotSharedData>&) { BuildWholeList(); }
  void OnBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) { BuildWholeList(); }
  void OnPropsChanged() { BuildPropsOnly(); }

  std::vector<std::string> filterTagsWithConstructables;
  std::vector<library::ValueDictionaryPtr> cachedBuildingContexts;
  std::vector<library::ValueDictionaryPtr> cachedPropContexts;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  library::DataContainer<PlayerBaseSlotSharedData>::Callback slotsListener;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::Delegate<void()> propsListener;
  std::shared_ptr<IPlayerBaseManager> propsSource;
  bool subscribed = false;
};

class BasePropsInventoryDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "BaseProps";

  BasePropsInventoryDataProvider();
  ~BasePropsInventoryDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void BuildList();

 private:
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { BuildList(); }

  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
