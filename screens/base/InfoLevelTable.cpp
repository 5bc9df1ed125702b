/*
 * Turns the level rows of a building type into table columns, one entry per level, so that the
 * entries of different columns line up by position. The columns share one pattern: read a value
 * per level, compare it with the level before, and pass the result to AddEntry as the changed
 * flag. The production, unlocked and capacity columns first scan the levels and return a column
 * without entries when none has anything to show. Game data and boosts come from Resolve, which
 * falls back to the service container. BoostColumns differs in returning a whole set of columns,
 * chosen by the display packages.
 */
#include "screens/base/InfoLevelTable.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "core/IDataCenter.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "economy/inventory/ObtainableExtensions.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Shared by the level and power columns, which differ only in the number pValue reads from a
// level. Passing true for every entry marks each level as changed without comparing, so equal
// neighbouring values are still flagged.
std::shared_ptr<InfoTableColumn> LevelValues(const std::string& pColumnRef, const data::BuildingData& pData,
                                             const std::function<int32_t(const data::BuildingLevelData&)>& pValue) {
  auto column = std::make_shared<InfoTableColumn>();
  for (const data::BuildingLevelData& level : pData.GetLevelDataList()) {
    auto cell = std::make_shared<library::ValueDictionary>();
    (*cell)["ColumnRef"] = Value(pColumnRef);
    (*cell)["Value"] = Value(pValue(level));
    column->AddEntry(std::move(cell), true);
  }
  return column;
}

bool IsYes(std::string pText) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pText == "yes";
}

// Accepts a null list so that a level without boosts gives the same answer as a level lacking this
// id. The pointer refers into the caller's list and is valid only as long as that list is
// unchanged.
const data::Boost* FirstOf(const std::vector<data::Boost>* pBoosts, int32_t pId) {
  if (pBoosts == nullptr) return nullptr;
  for (const data::Boost& boost : *pBoosts) {
    if (boost.id == pId) return &boost;
  }
  return nullptr;
}

// The game data and the boosts, given or from the service container.
struct Sources {
  // Holding shared pointers here keeps both services alive for the whole column calculation.
  // Either one may still be null after Resolve.
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
};

// Each source falls back on its own: a given one wins, and only a missing one is asked of the
// container. Without a container the result keeps whatever was passed in, so callers must test
// both.
Sources Resolve(const std::shared_ptr<IGameData>& pGameData, const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  Sources sources{pGameData, pDataCenter};
  if (di::Container* container = library::GameContainer::Container()) {
    if (!sources.gameData) sources.gameData = container->TryResolve<IGameData>();
    if (!sources.dataCenter) sources.dataCenter = container->TryResolve<library::IDataCenter>();
  }
  return sources;
}

// A level's shop merchandise: none without a reference or for a reference no shop answers.
std::vector<const data::ManufacturingMerchandise*> Merchandise(const data::BuildingLevelData& pLevel, const Sources& pSources) {
  // The result is empty rather than an error in each failing case, which lets callers count such a
  // level as having nothing. The items are returned as plain pointers into the shop's data and are
  // not owned by the caller.
  if (!pLevel.ManufacturingReference || pLevel.ManufacturingReference->empty() || !pSources.gameData) return {};
  const auto shops = pSources.gameData->Manufacturing();
  const data::ManufacturingData* shop = shops ? shops->GetShop(*pLevel.ManufacturingReference) : nullptr;
  return shop != nullptr ? shop->GetMerchandise() : std::vector<const data::ManufacturingMerchandise*>{};
}

// The bulk-order limit raised by the player's boosts (its own value while none are published).
int64_t BulkLimit(const data::ManufacturingMerchandise& pItem, const Sources& pSources) {
  // An item without a limit counts as 0, so the unlocked column leaves it out, while the capacity
  // column still sees 0 rather than the -1 of a level without merchandise.
  if (!pItem.BulkOrderLimit) return 0;
  if (pSources.dataCenter) return BoostableUtil::GetValue(*pItem.BulkOrderLimit, *pSources.dataCenter);
  return pItem.BulkOrderLimit->Value;
}

// Amounts are ignored: 10 and 50 of the same type and sub-type are one kind. A missing obtainable
// is compared as a default one, so two items without obtainables match each other.
bool SameKind(const data::ManufacturingMerchandise& pA, const data::ManufacturingMerchandise& pB) {
  const data::Obtainable a = pA.Obtainable.value_or(data::Obtainable{});
  const data::Obtainable b = pB.Obtainable.value_or(data::Obtainable{});
  return a.Type == b.Type && a.SubType == b.SubType;
}

}  // namespace

std::shared_ptr<InfoTableColumn> InfoUnlockedColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  auto column = std::make_shared<InfoTableColumn>();
  const Sources sources = Resolve(GameData, DataCenter);
  // The unlocked items of all levels are gathered first, because each level is then compared with
  // the full set of the one before, not with the shortened list shown for it.
  std::vector<std::vector<const data::ManufacturingMerchandise*>> levels;
  bool any = false;
  for (const data::BuildingLevelData& level : pData.GetLevelDataList()) {
    std::vector<const data::ManufacturingMerchandise*> unlocked;
    for (const data::ManufacturingMerchandise* item : Merchandise(level, sources)) {
      // The null test here is what allows the later loops and SameKind to dereference the stored
      // items without testing again.
      if (item != nullptr && BulkLimit(*item, sources) > 0) unlocked.push_back(item);
    }
    any = any || !unlocked.empty();
    levels.push_back(std::move(unlocked));
  }
  if (!any) return column;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::vector<const data::ManufacturingMerchandise*> listed;
    bool changed = false;
    if (i == 0) {
      listed = levels[i];
      changed = !listed.empty();
    } else {
      // Say level 1 unlocks A and B, level 2 A, B and C, and level 3 the same three. Level 2 lists
      // C and is changed; level 3 lists nothing and is unchanged. With ShowAll both list A, B and
      // C, but the flags stay the same. An item that disappears does not set the flag.
      for (const data::ManufacturingMerchandise* item : levels[i]) {
        const auto& before = levels[i - 1];
        const bool matched = std::any_of(before.begin(), before.end(), [&](const auto* pOld) { return SameKind(*pOld, *item); });
        if (!matched) changed = true;
        if (!matched || ColumnContentBehavoir() == InfoColumnContentBehavoir::ShowAll) listed.push_back(item);
      }
    }
    auto values = std::make_shared<library::ValueDictionary>();
    values->insert_or_assign("ColumnRef", Value(ColumnRef()));
    // The key is written even when there is nothing to list, so each cell has the same keys and an
    // empty value stands for no items.
    if (listed.empty()) {
      values->insert_or_assign(UNLOCKED_LIST_KEY, Value());
    } else {
      auto items = std::make_shared<library::ValueList>();
      for (const data::ManufacturingMerchandise* item : listed) {
        const data::DisplayPackageData& package =
            ObtainableExtensions::GetDisplayPackage(item->Obtainable.value_or(data::Obtainable{}), sources.gameData.get());
        // The package is copied into a dictionary of its own because the cell holds values, with
        // an absent text becoming an empty value.
        auto copy = std::make_shared<library::ValueDictionary>();
        for (const auto& [key, text] : package.contents) copy->insert_or_assign(key, text ? Value(*text) : Value());
        items->push_back(Value(copy));
      }
      values->insert_or_assign(UNLOCKED_LIST_KEY, Value(items));
    }
    column->AddEntry(values, changed);
  }
  return column;
}

std::shared_ptr<InfoTableColumn> InfoCapacityColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  auto column = std::make_shared<InfoTableColumn>();
  const Sources sources = Resolve(GameData, DataCenter);
  std::vector<std::vector<const data::ManufacturingMerchandise*>> levels;
  bool any = false;
  for (const data::BuildingLevelData& level : pData.GetLevelDataList()) {
    levels.push_back(Merchandise(level, sources));
    any = any || !levels.back().empty();
  }
  if (!any) return column;
  // The start value of -1 equals the capacity of a level without merchandise.
  int64_t previous = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    int64_t capacity = -1;
    for (const data::ManufacturingMerchandise* item : levels[i]) {
      if (item != nullptr) capacity = std::max(capacity, BulkLimit(*item, sources));
    }
    // For capacities -1, 50, 50, 80 the flags are false, true, false, true. A drop from 80 to 0
    // differs but stays unflagged, because the capacity must also be above 0.
    const bool differs = i == 0 ? !levels[i].empty() : capacity != previous;
    auto values = std::make_shared<library::ValueDictionary>();
    values->insert_or_assign("ColumnRef", Value(ColumnRef()));
    values->insert_or_assign("Value", Value(capacity));
    column->AddEntry(values, differs && capacity > 0);
    previous = capacity;
  }
  return column;
}

std::shared_ptr<InfoTableColumn> InfoLevelColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  return LevelValues(ColumnRef(), pData, [](const data::BuildingLevelData& pLevel) { return pLevel.LevelID; });
}

std::shared_ptr<InfoTableColumn> InfoPowerColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  return LevelValues(ColumnRef(), pData, [](const data::BuildingLevelData& pLevel) { return pLevel.Power; });
}

std::shared_ptr<InfoTableColumn> InfoProductionColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  auto column = std::make_shared<InfoTableColumn>();
  const std::vector<data::BuildingLevelData> levels = pData.GetLevelDataList();
  const auto any = std::any_of(levels.begin(), levels.end(), [](const auto& pLevel) { return pLevel.GetProductionPerHour() != nullptr; });
  if (!any) return column;
  // Items are compared pairwise by position, so the same items in another order count as a change.
  // A missing amount is read as 0.
  const auto same = [](const std::vector<data::BoostableObtainable>& pA, const std::vector<data::BoostableObtainable>& pB) {
    if (pA.size() != pB.size()) return false;
    for (size_t i = 0; i < pA.size(); ++i) {
      const int64_t a = pA[i].Amount ? pA[i].Amount->Value : 0;
      const int64_t b = pB[i].Amount ? pB[i].Amount->Value : 0;
      if (pA[i].Type != pB[i].Type || pA[i].SubType != pB[i].SubType || a != b) return false;
    }
    return true;
  };
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto* current = levels[i].GetProductionPerHour();
    const auto* previous = i > 0 ? levels[i - 1].GetProductionPerHour() : nullptr;
    // For production of none, 100, 100, 150 and none, the flags are false, true, false, true and
    // true. The cases are ordered so that same is reached only when both lists exist, as it
    // dereferences both.
    const bool changed = i == 0 ? current != nullptr
                         : (current == nullptr) != (previous == nullptr) ? true
                         : current == nullptr                            ? false
                                                                         : !same(*previous, *current);
    auto values = std::make_shared<library::ValueDictionary>();
    values->insert_or_assign("ColumnRef", Value(ColumnRef()));
    if (current != nullptr) {
      std::vector<std::shared_ptr<const data::BoostableObtainable>> items;
      for (const auto& item : *current) items.push_back(std::make_shared<const data::BoostableObtainable>(item));
      values->insert_or_assign(PRODUCTION_LIST_KEY, Value(UIModelViewUtils::ToDisplayableType(&items)));
    } else {
      values->insert_or_assign(PRODUCTION_LIST_KEY, Value());
    }
    column->AddEntry(values, changed);
  }
  return column;
}

std::vector<std::shared_ptr<InfoTableColumn>> InfoBoostColumn::GetColumns(int32_t /*pLevel*/, const data::BuildingData& pData) {
  // The list is kept in a local variable because the pointers collected below refer to the boosts
  // inside it; it has to outlive the BoostColumns call.
  const std::vector<data::BuildingLevelData> levels = pData.GetLevelDataList();
  std::vector<const std::vector<data::Boost>*> boosts;
  for (const data::BuildingLevelData& level : levels) boosts.push_back(level.boosts ? &*level.boosts : nullptr);
  return BoostColumns(boosts, false);
}

std::vector<std::shared_ptr<InfoTableColumn>> BoostColumns(const std::vector<const std::vector<data::Boost>*>& pLevels,
                                                           bool pBoostAsContextData,
                                                           std::shared_ptr<const DisplayPackageGameData> pPackages) {
  std::vector<std::shared_ptr<InfoTableColumn>> columns;
  if (!pPackages) {
    if (di::Container* container = library::GameContainer::Container()) {
      if (const auto gameData = container->TryResolve<IGameData>()) pPackages = gameData->DisplayPackages();
    }
  }
  // Without packages nothing says which boosts may be shown, so no column is made.
  if (!pPackages) return columns;
  std::vector<int32_t> shown;
  for (const auto* boosts : pLevels) {
    if (boosts == nullptr) continue;
    for (const data::Boost& boost : *boosts) {
      // Only accepted ids are remembered, which gives one column per id even when several levels
      // carry the boost.
      if (std::find(shown.begin(), shown.end(), boost.id) != shown.end()) continue;
      if (IsYes(pPackages->GetFromBoostId(boost.id).Get("ShowInInfoTable", "no"))) shown.push_back(boost.id);
    }
  }
  for (int32_t id : shown) {
    const data::DisplayPackageData& package = pPackages->GetFromBoostId(id);
    const std::string reference = package.Get("Reference");
    auto column = std::make_shared<InfoTableColumn>();
    column->SetHeader(reference, package.Get("LocNameReference"));
    const data::Boost* previous = nullptr;
    for (const auto* boosts : pLevels) {
      const data::Boost* current = FirstOf(boosts, id);
      // For percents of none, 5, 5, 10 and none, the flags are false, true, false, true and true.
      // The first line decides when one side is missing; the second replaces its result only when
      // both exist.
      bool changed = (current == nullptr) != (previous == nullptr);
      if (current != nullptr && previous != nullptr) changed = current->additive != previous->additive || current->percent != previous->percent;
      auto cell = std::make_shared<library::ValueDictionary>();
      (*cell)["ColumnRef"] = Value(reference);
      if (current != nullptr) {
        auto values = std::make_shared<library::ValueDictionary>();
        (*values)["id"] = Value(current->id);
        (*values)["additive"] = Value(current->additive);
        (*values)["percent"] = Value(current->percent);
        (*cell)["Boost"] = Value(values);
      } else {
        (*cell)["Boost"] = Value();
      }
      (*cell)["Display"] = Value(UIModelContextBase::ToDisplayableType(package));
      Value context;
      // The boost is copied into the record, so the entry's context does not depend on the level
      // lists the caller passed in.
      if (pBoostAsContextData && current != nullptr) context = Value::Record(std::make_shared<data::Boost>(*current));
      column->AddEntry(std::move(cell), changed, std::move(context));
      previous = current;
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace vyk::quillon
