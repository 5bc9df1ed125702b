#include "screens/base/InfoLevelTable.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"

namespace vyk::quillon {

using library::Value;

namespace {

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
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pText == "yes";
}

const data::Boost* FirstOf(const std::vector<data::Boost>* pBoosts, int32_t pId) {
  if (pBoosts == nullptr) return nullptr;
  for (const data::Boost& boost : *pBoosts) {
    if (boost.id == pId) return &boost;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<InfoTableColumn> InfoLevelColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  return LevelValues(ColumnRef(), pData, [](const data::BuildingLevelData& pLevel) { return pLevel.LevelID; });
}

std::shared_ptr<InfoTableColumn> InfoPowerColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  return LevelValues(ColumnRef(), pData, [](const data::BuildingLevelData& pLevel) { return pLevel.Power; });
}

std::vector<std::shared_ptr<InfoTableColumn>> InfoBoostColumn::GetColumns(int32_t /*pLevel*/, const data::BuildingData& pData) {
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
  if (!pPackages) return columns;
  std::vector<int32_t> shown;
  for (const auto* boosts : pLevels) {
    if (boosts == nullptr) continue;
    for (const data::Boost& boost : *boosts) {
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
      if (pBoostAsContextData && current != nullptr) context = Value::Record(std::make_shared<data::Boost>(*current));
      column->AddEntry(std::move(cell), changed, std::move(context));
      previous = current;
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace vyk::quillon
