/*
 * Works out which resources a cost window's strip lists, and builds the scene objects for the
 * strip and for the cost cells that feed it. Start turns the default entries into obtainables
 * sorted by priority; each ResourceForLocalCost adds a CostObtainableTracker that watches one key
 * of its cell's context. Inventory changes, registrations and changes of a cost's kind all end in
 * TriggerRebuild, which merges defaults and tracked costs and writes the result to the context,
 * where the strip's collection view reads it. Costs may register before the displayer's own Start,
 * whose closing rebuild then places them.
 */
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"

#include <algorithm>
#include <limits>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "screens/economy/ShownValues.h"
#include "core/IDataCenter.h"
#include "platform/engine/CloneRemap.h"
#include "data/core/GlobalTypeGameData.h"
#include "economy/inventory/UIModelVolatileObtainableView.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "records/CSVToJSONUtil.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

namespace {

using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;

// The amount is left out on purpose: 50 and 200 of one type and sub type are the same kind, so
// they share one place in the strip.
bool SameKind(const data::Obtainable& pA, const data::Obtainable& pB) { return pA.Type == pB.Type && pA.SubType == pB.SubType; }

}  // namespace

// --- tracker ----------------------------------------------------------------------------------

ResourcesForLocalCostsDisplayer::CostObtainableTracker::CostObtainableTracker(UIModelContextBase* pTarget, std::string pKey,
                                                                              ResourcesForLocalCostsDisplayer* pDisplayer)
    : target(pTarget), key(std::move(pKey)), displayer(pDisplayer) {
  std::shared_ptr<const data::Obtainable> found;
  // The cost stays empty when the key holds no obtainable yet; the tracker then adds nothing to
  // the strip until OnKeyChanged fills it.
  if (pTarget->SearchWithKey(key, found, true) && found) cost = *found;
  pTarget->RegisterForKeyChanged(key, ContextKeyChangedCallback::From(this, &CostObtainableTracker::OnKeyChanged));
  listening = true;
}

void ResourcesForLocalCostsDisplayer::CostObtainableTracker::OnKeyChanged(const BlackboardValueEventData& pData) {
  const auto value = pData.value.AsRecord<const data::Obtainable>();
  // A value that is not an obtainable leaves the last known cost in place.
  if (!value) return;
  // The stored cost keeps its earlier amount here: going from 100 to 250 of one kind leaves 100
  // stored and the strip as it was.
  if (cost && SameKind(*cost, *value)) return;
  // Stored before the rebuild, because TriggerRebuild reads it back through Cost().
  cost = *value;
  if (ResourcesForLocalCostsDisplayer* owner = displayer.Get()) {
    owner->TriggerRebuild();
  } else {
    Dispose();
  }
}

void ResourcesForLocalCostsDisplayer::CostObtainableTracker::Dispose() {
  cost.reset();
  displayer = nullptr;
  // Dispose can run twice, from OnKeyChanged and later from the destructor. The flag makes the
  // second run skip the unregistering.
  if (listening) {
    // The cell's context may be gone before its tracker, in which case there is nothing left to
    // unregister from.
    if (UIModelContextBase* live = target.Get()) {
      live->UnregisterForKeyChanged(key, ContextKeyChangedCallback::From(this, &CostObtainableTracker::OnKeyChanged));
    }
    listening = false;
  }
  target = nullptr;
}

// --- displayer --------------------------------------------------------------------------------

engine::GameObject* ResourcesForLocalCostsDisplayer::BuildCostCells(engine::GameObject* pParent, const char* pName,
                                                                    const char* pListKey, const char* pCostKey,
                                                                    engine::GameObject* pDisplayerRoot, bool pShowParts) {
  engine::GameObject* list = engine::GameObject::CreateUI(pName);
  list->transform()->SetParent(pParent->transform(), false);
  engine::GameObject* cell = engine::GameObject::CreateUI("Cost");
  // This cell is a template for the collection view below. It goes inactive before any component
  // is added, so the template itself does not start and register a cost.
  cell->SetActive(false);
  cell->transform()->SetParent(list->transform(), false);
  auto* cellContext = cell->AddComponent<SceneModelContext>();
  // Without a cost key the cells only display; they get no link to the strip.
  if (pCostKey != nullptr) {
    auto* cost = cell->AddComponent<ResourceForLocalCost>();
    cost->resourceKey = pCostKey;
    cost->displayerRoot = pDisplayerRoot;
  }
  if (pShowParts) {
    // What the cell shows: the cost's icon, the amount owned against the amount needed in the
    // colour that tells whether the player holds enough, and the mark shown while they do.
    shownvalues::ShownIcon(cell, COST_ICON_NAME, "Display/Icon");
    engine::Text* amount = shownvalues::ShownLabel(cell, COST_AMOUNT_NAME, "AmountOwnedAndNeeded", false);
    auto* colour = amount->gameObject()->AddComponent<UIModelColorView>();
    colour->Key = "RequirementMetColor";
    colour->GraphicTarget = engine::Ref<engine::Graphic>(amount);
    // The mark's view sits on its holder (a view binds to the context above its own object).
    engine::GameObject* enough = engine::GameObject::CreateUI(COST_ENOUGH_NAME);
    enough->transform()->SetParent(cell->transform(), false);
    engine::GameObject* mark = engine::GameObject::CreateUI(COST_ENOUGH_MARK_NAME);
    mark->transform()->SetParent(enough->transform(), false);
    auto* enoughView = enough->AddComponent<UIModelActiveView>();
    enoughView->Key = "RequirementMet";
    enoughView->Target = mark;
    // The amount the player holds, in the same colour, and the amount the cost asks, each as the
    // game's short amount text.
    const auto amountLabel = [cell](const char* pName, const char* pKey) {
      engine::GameObject* holder = engine::GameObject::CreateUI(pName);
      holder->transform()->SetParent(cell->transform(), false);
      auto* view = holder->AddComponent<UIModelNumberLabelView>();
      view->Key = pKey;
      view->Shorten = true;
      view->TextComponent = holder->AddComponent<engine::Text>();
      view->TextComponent->SetRaycastTarget(false);
      shownvalues::ShowWhilePresent(cell, holder, pKey);
      return view->TextComponent.Get();
    };
    engine::Text* owned = amountLabel(COST_OWNED_NAME, "AmountOwned");
    auto* ownedColour = owned->gameObject()->AddComponent<UIModelColorView>();
    ownedColour->Key = "RequirementMetColor";
    ownedColour->GraphicTarget = engine::Ref<engine::Graphic>(owned);
    amountLabel(COST_NEEDED_NAME, "AmountNeeded");
  }
  auto* cells = list->AddComponent<UICollectionModelView>();
  cells->Key = pListKey;
  // The view takes the template by its context, the one that the cell's own views bind to.
  cells->ItemTemplate = cellContext;
  return list;
}

engine::GameObject* ResourcesForLocalCostsDisplayer::BuildResourceStrip(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = engine::GameObject::CreateUI(pName);
  list->transform()->SetParent(pParent->transform(), false);
  engine::GameObject* cell = engine::GameObject::CreateUI(STRIP_CELL_NAME);
  // Inactive for the same reason as in BuildCostCells: it is a pattern to copy, not a resource to
  // show.
  cell->SetActive(false);
  cell->transform()->SetParent(list->transform(), false);
  auto* cellContext = cell->AddComponent<SceneModelContext>();
  engine::GameObject* icon = engine::GameObject::CreateUI(STRIP_ICON_NAME);
  icon->transform()->SetParent(cell->transform(), false);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  engine::GameObject* amount = engine::GameObject::CreateUI(STRIP_AMOUNT_NAME);
  amount->transform()->SetParent(cell->transform(), false);
  auto* owned = amount->AddComponent<UIModelVolatileObtainableView>();
  owned->Key = "VolatileObtainable";
  owned->Shorten = true;
  owned->LabelComponent = amount->AddComponent<engine::Text>();
  owned->LabelComponent->SetRaycastTarget(false);
  auto* cells = list->AddComponent<UICollectionModelView>();
  // The same key that TriggerRebuild writes, which is what connects this list to the displayer.
  cells->Key = COST_RESOURCES_KEY;
  cells->ItemTemplate = cellContext;
  return list;
}

std::vector<ResourcesForLocalCostsDisplayer::TypeTuple> ResourcesForLocalCostsDisplayer::ResourceDefaults(
    const std::vector<std::string>& pResources) {
  std::vector<TypeTuple> out;
  int32_t priority = 0;
  for (const std::string& resource : pResources) {
    TypeTuple entry;
    entry.SubType = resource;
    entry.Type = "Resource";
    // Priorities count up from 0 in list order. With dynamicCostsPriority left at 0, only the
    // first resource stands before the registered costs. ShowWhenZero keeps its default of false.
    entry.DisplayPriority = priority++;
    out.push_back(std::move(entry));
  }
  return out;
}

void ResourcesForLocalCostsDisplayer::Start() {
  if (di::Container* container = library::GameContainer::Container()) {
    gamedata = container->TryResolve<IGameData>();
    dataCenter = container->TryResolve<library::IDataCenter>();
  }
  // A context assigned in the scene wins over the one on this object.
  if (!context) context = GetComponent<UIModelContextBase>();
  if (dataCenter) {
    inventoryContainer = dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryData = inventoryContainer->Data();
  }
  const auto types = gamedata ? gamedata->GlobalTypeGameData() : nullptr;
  defaultObtainables.clear();
  dynamicInsertIndex = 0;
  for (TypeTuple& tuple : defaultCosts) {
    data::Obtainable made{};
    made.Type = types ? types->GetIdFromTypeName(tuple.Type) : 0;
    // A resource's sub type is an id looked up in the game data, while any other type uses the
    // hash of its sub type name. Without game data, the type and a resource's sub type become 0.
    made.SubType = tuple.Type == "Resource" ? (types ? types->GetResourceIdFromTypeName(tuple.SubType) : 0)
                                            : CSVToJSONUtil::GetStringHash(tuple.SubType);
    // This amount is a threshold for ShouldAddDefault, not a quantity the player holds: 0 passes
    // at once, 1 asks the player to own at least one.
    made.Amount = tuple.ShowWhenZero ? 0 : 1;
    // Kept on the tuple, even for a duplicate, because priorityOf finds an entry's priority by it.
    tuple.obtainable = made;
    // Duplicates are skipped before the count below, so the insert index matches the entries
    // really listed.
    if (std::find(defaultObtainables.begin(), defaultObtainables.end(), made) != defaultObtainables.end()) continue;
    defaultObtainables.push_back(made);
    // Counting works as an index because the list is sorted by priority afterwards. Priorities 5,
    // 0 and 2 with dynamicCostsPriority 2 count two entries; sorted, 0 and 2 come before the
    // registered costs and 5 after them.
    if (tuple.DisplayPriority <= dynamicCostsPriority) ++dynamicInsertIndex;
  }
  // An entry's priority is that of the first tuple that made it.
  const auto priorityOf = [this](const data::Obtainable& pEntry) {
    for (const TypeTuple& tuple : defaultCosts) {
      if (tuple.obtainable && *tuple.obtainable == pEntry) return tuple.DisplayPriority;
    }
    return std::numeric_limits<int32_t>::max();
  };
  // A stable sort keeps entries of equal priority in the order of defaultCosts.
  std::stable_sort(defaultObtainables.begin(), defaultObtainables.end(),
                   [&](const auto& a, const auto& b) { return priorityOf(a) < priorityOf(b); });
  // Costs registered before this point are already tracked, and this build puts them in their
  // place among the defaults.
  TriggerRebuild();
  if (inventoryContainer) {
    inventoryContainer->SubscribeOnDataChanged(InventoryCallback::From(this, &ResourcesForLocalCostsDisplayer::OnInventoryChanged));
  }
}

void ResourcesForLocalCostsDisplayer::OnDestroy() {
  if (inventoryContainer) {
    inventoryContainer->UnsubscribeOnDataChanged(InventoryCallback::From(this, &ResourcesForLocalCostsDisplayer::OnInventoryChanged));
    inventoryContainer.reset();
  }
  // The trackers stop listening to their cells; a cell that outlives the strip changes nothing.
  trackedCosts.clear();
}

void ResourcesForLocalCostsDisplayer::OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory) {
  // A null notification keeps the last inventory, but the list is still rebuilt.
  if (pInventory) inventoryData = std::move(pInventory);
  TriggerRebuild();
}

bool ResourcesForLocalCostsDisplayer::ShouldAddDefault(const data::Obtainable& pEntry) const {
  if (pEntry.Amount == 0) return true;
  if (inventoryData && inventoryData->DoesPlayerHaveAtleast(pEntry)) return true;
  // An entry the player owns none of still shows while a tracked cost is of its kind.
  // ShouldAddTracked leaves such costs out, so without this test they would appear nowhere.
  return std::any_of(trackedCosts.begin(), trackedCosts.end(),
                     [&](const auto& pTracker) { return pTracker->Cost() && SameKind(*pTracker->Cost(), pEntry); });
}

bool ResourcesForLocalCostsDisplayer::ShouldAddTracked(const CostObtainableTracker& pTracker) const {
  if (!pTracker.Cost()) return false;
  // The counterpart of the last test in ShouldAddDefault: a kind that has a default entry is left
  // to that entry. Change the two together, or a cost is shown twice or not at all.
  return std::none_of(defaultObtainables.begin(), defaultObtainables.end(),
                      [&](const data::Obtainable& pEntry) { return SameKind(pEntry, *pTracker.Cost()); });
}

void ResourcesForLocalCostsDisplayer::TriggerRebuild() {
  resourcesToShow.clear();
  // Clamped to the list's size so both loops stay in range. Before Start both values are 0, and
  // only tracked costs are listed.
  const size_t split = std::min(static_cast<size_t>(std::max(dynamicInsertIndex, 0)), defaultObtainables.size());
  for (size_t i = 0; i < split; ++i) {
    if (ShouldAddDefault(defaultObtainables[i])) resourcesToShow.push_back(defaultObtainables[i]);
  }
  // Tracked costs keep the order in which they were registered.
  for (const auto& tracker : trackedCosts) {
    if (ShouldAddTracked(*tracker)) resourcesToShow.push_back(*tracker->Cost());
  }
  for (size_t i = split; i < defaultObtainables.size(); ++i) {
    if (ShouldAddDefault(defaultObtainables[i])) resourcesToShow.push_back(defaultObtainables[i]);
  }
  UIModelContextBase* target = context.Get();
  // Without a context the list is still worked out for ResourcesToShow, but published nowhere.
  if (target == nullptr) return;
  std::vector<std::shared_ptr<data::Obtainable>> shown;
  // Each entry is copied into its own object, as resourcesToShow is cleared on the next rebuild.
  for (const data::Obtainable& entry : resourcesToShow) shown.push_back(std::make_shared<data::Obtainable>(entry));
  target->SetValue(COST_RESOURCES_KEY,
                   library::Value(UIModelViewUtils::ToDisplayableType(shown, true, dataCenter.get(), nullptr, gamedata.get())));
}

void ResourcesForLocalCostsDisplayer::RegisterLocalCost(const std::string& pKey, UIModelContextBase* pTarget) {
  if (pKey.empty() || pTarget == nullptr) return;
  // A tracker is identified by target and key together, so one context can register several costs
  // under different keys, and many cells can use the same key.
  const bool known = std::any_of(trackedCosts.begin(), trackedCosts.end(),
                                 [&](const auto& pTracker) { return pTracker->Target() == pTarget && pTracker->Key() == pKey; });
  if (known) return;
  // The tracker reads the key's current value while it is built, so the rebuild that follows
  // already sees the cost.
  trackedCosts.push_back(std::make_unique<CostObtainableTracker>(pTarget, pKey, this));
  TriggerRebuild();
}

void ResourcesForLocalCostsDisplayer::UnregisterLocalCost(const std::string& pKey, UIModelContextBase* pTarget) {
  if (pKey.empty() || pTarget == nullptr) return;
  const auto found = std::find_if(trackedCosts.begin(), trackedCosts.end(),
                                  [&](const auto& pTracker) { return pTracker->Target() == pTarget && pTracker->Key() == pKey; });
  if (found == trackedCosts.end()) return;
  // Erasing destroys the tracker, and its destructor stops it listening to the cell's context.
  trackedCosts.erase(found);
  TriggerRebuild();
}

// --- cost cell --------------------------------------------------------------------------------

ResourceForLocalCost::ResourceForLocalCost(const ResourceForLocalCost& pOther)
    : Cloneable(pOther), resourceKey(pOther.resourceKey), displayerRoot(pOther.displayerRoot) {
  // A copy made outside a clone pass keeps the same displayer root.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) displayerRoot = pMap.CopyOf(displayerRoot.Get());
  });
}

void ResourceForLocalCost::Start() {
  if (!context) context = GetComponent<UIModelContextBase>();
  engine::GameObject* root = displayerRoot.Get();
  // Without a root the displayer reference stays empty, which turns Register and Unregister into
  // no-ops.
  if (root == nullptr) return;
  auto* found = root->GetComponent<ResourcesForLocalCostsDisplayer>();
  if (found == nullptr) found = root->GetComponentInChildren<ResourcesForLocalCostsDisplayer>(true);
  displayer = found;
  Register();
}

void ResourceForLocalCost::OnDestroy() { Unregister(); }

void ResourceForLocalCost::Register() {
  // A context that was not found is passed on as null, and RegisterLocalCost ignores it. Calling
  // this again adds no second tracker.
  if (ResourcesForLocalCostsDisplayer* live = displayer.Get()) live->RegisterLocalCost(resourceKey, context.Get());
}

void ResourceForLocalCost::Unregister() {
  // When a window closes, the displayer may be destroyed before its cells; the reference is then
  // empty and there is nothing to undo.
  if (ResourcesForLocalCostsDisplayer* live = displayer.Get()) live->UnregisterLocalCost(resourceKey, context.Get());
}

}  // namespace vyk::quillon
