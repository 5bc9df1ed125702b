#pragma once
// ResourcesForLocalCostsDisplayer: the resource strip of a window that shows costs. It writes
// under "CostResources" of its context the resources that matter there, with the player's
// current amounts: the default entries set in the scene (in priority order, each shown when
// ShowWhenZero is set, when the player owns some, or when a shown cost is of its kind) and the
// costs that ResourceForLocalCost components register, placed after the default entries whose
// priority is at most dynamicCostsPriority.
//
//   - A registered cost of a default entry's kind is shown once, in that entry's place; costs of
//     one kind registered twice are shown twice.
//   - Registering one target and key twice keeps one tracker; unregistering a pair never
//     registered changes nothing.
//   - The list is rebuilt on every inventory change, registration and unregistration, and when a
//     registered cost changes to another kind (an amount change alone rebuilds nothing).
//   - A tracker whose displayer is gone disposes itself at its next change.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/BlackboardValueEventData.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGameData;
class UIModelContextBase;

class ResourcesForLocalCostsDisplayer : public engine::Cloneable<ResourcesForLocalCostsDisplayer> {
 public:
  static constexpr const char* COST_RESOURCES_KEY = "CostResources";

  struct TypeTuple {
    std::string SubType;
    std::string Type;
    int32_t DisplayPriority = 0;
    bool ShowWhenZero = false;
    std::optional<data::Obtainable> obtainable;
  };

  class CostObtainableTracker {
   public:
    CostObtainableTracker(UIModelContextBase* pTarget, std::string pKey, ResourcesForLocalCostsDisplayer* pDisplayer);
    ~CostObtainableTracker() { Dispose(); }
    CostObtainableTracker(const CostObtainableTracker&) = delete;
    CostObtainableTracker& operator=(const CostObtainableTracker&) = delete;

    void Dispose();
    UIModelContextBase* Target() const { return target.Get(); }
    const std::string& Key() const { return key; }
    const std::optional<data::Obtainable>& Cost() const { return cost; }

   private:
    void OnKeyChanged(const BlackboardValueEventData& pData);

    engine::Ref<UIModelContextBase> target;
    std::string key;
    std::optional<data::Obtainable> cost;
    engine::Ref<ResourcesForLocalCostsDisplayer> displayer;
    bool listening = false;
  };

  // Editor fields.
  engine::Ref<UIModelContextBase> context;
  std::vector<TypeTuple> defaultCosts;
  int32_t dynamicCostsPriority = 0;

  ResourcesForLocalCostsDisplayer() = default;
  // A copy takes the editor settings; it finds its context on its own object when it has none.
  ResourcesForLocalCostsDisplayer(const ResourcesForLocalCostsDisplayer& pOther)
      : Cloneable(pOther), defaultCosts(pOther.defaultCosts), dynamicCostsPriority(pOther.dynamicCostsPriority) {}

  // Scene building: under pParent, an object pName listing the cost dictionaries found under
  // pListKey of the nearest context above it, one cell per cost; each cell registers the cost under
  // pCostKey of its dictionary with the displayer on (or below) pDisplayerRoot (none for a null
  // pCostKey), and, unless pShowParts is false (a window showing the cells its own way), shows the cost's
  // icon ("Display/Icon"), the amount owned against the amount needed ("AmountOwnedAndNeeded",
  // coloured by "RequirementMetColor"), a mark shown while the player holds enough
  // ("RequirementMet"), and apart the amount owned ("AmountOwned", in the same colour) and the
  // amount needed ("AmountNeeded"), each as the game's short amount text.
  static constexpr const char* COST_ICON_NAME = "Icon";
  static constexpr const char* COST_AMOUNT_NAME = "Amount";
  static constexpr const char* COST_ENOUGH_NAME = "Enough";
  static constexpr const char* COST_ENOUGH_MARK_NAME = "Mark";
  static constexpr const char* COST_OWNED_NAME = "Owned";
  static constexpr const char* COST_NEEDED_NAME = "Needed";
  static engine::GameObject* BuildCostCells(engine::GameObject* pParent, const char* pName, const char* pListKey,
                                            const char* pCostKey, engine::GameObject* pDisplayerRoot, bool pShowParts = true);
  // Scene building: under pParent, the strip pName listing "CostResources" of the nearest context
  // above it (the displayer's), one cell per resource showing its icon ("Display/Icon") and the
  // player's amount as it grows ("VolatileObtainable", as the game's short amount text).
  static constexpr const char* STRIP_CELL_NAME = "Resource";
  static constexpr const char* STRIP_ICON_NAME = "Icon";
  static constexpr const char* STRIP_AMOUNT_NAME = "Amount";
  static engine::GameObject* BuildResourceStrip(engine::GameObject* pParent, const char* pName);
  // The default entries of a resource strip: each named resource of the type "Resource", in the
  // given order of priority, shown only when owned.
  static std::vector<TypeTuple> ResourceDefaults(const std::vector<std::string>& pResources);

  void RegisterLocalCost(const std::string& pKey, UIModelContextBase* pTarget);
  void UnregisterLocalCost(const std::string& pKey, UIModelContextBase* pTarget);
  void TriggerRebuild();

  const std::vector<data::Obtainable>& ResourcesToShow() const { return resourcesToShow; }
  const std::vector<data::Obtainable>& DefaultObtainables() const { return defaultObtainables; }
  int32_t DynamicInsertIndex() const { return dynamicInsertIndex; }
  size_t TrackedCount() const { return trackedCosts.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool ShouldAddDefault(const data::Obtainable& pEntry) const;
  bool ShouldAddTracked(const CostObtainableTracker& pTracker) const;
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory);

  std::shared_ptr<IGameData> gamedata;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::vector<data::Obtainable> defaultObtainables;
  int32_t dynamicInsertIndex = 0;
  std::vector<std::unique_ptr<CostObtainableTracker>> trackedCosts;
  std::shared_ptr<InventorySharedData> inventoryData;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  std::vector<data::Obtainable> resourcesToShow;
};

// ResourceForLocalCost: a cost cell's link to the resource strip: at start it finds the
// displayer on displayerRoot (or the first one below it, inactive ones too) and registers the
// cost under resourceKey of its context; when destroyed it unregisters it. Without displayerRoot
// it registers nowhere.
class ResourceForLocalCost : public engine::Cloneable<ResourceForLocalCost> {
 public:
  // Editor fields.
  engine::Ref<UIModelContextBase> context;
  std::string resourceKey = "Context";
  engine::Ref<engine::GameObject> displayerRoot;

  ResourceForLocalCost() = default;
  // A copy (a pooled cost cell) uses its own object's context and the copy of the displayer root
  // when the root was copied with it (a window's copy of its template), else the same root.
  ResourceForLocalCost(const ResourceForLocalCost& pOther);

  void Register();
  void Unregister();
  ResourcesForLocalCostsDisplayer* Displayer() const { return displayer.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<ResourcesForLocalCostsDisplayer> displayer;
};

}  // namespace vyk::quillon
