/*
 * Fills the level table of one alliance research: SetLevelTable finds the research a context names
 * and hands it to the table base, while the two column types turn its level records into cells.
 * Both columns walk dataByResearchLevel in the same order and give every record a place, which
 * keeps a level number beside its own boosts.
 */
#include "screens/alliance/AllianceResearchTable.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"
#include "screens/base/InfoLevelTable.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

std::vector<std::shared_ptr<InfoTableColumn>> AllianceResearchBoostColumn::GetColumns(int32_t /*pLevel*/, const data::AllianceResearch& pData) {
  std::vector<std::vector<data::Boost>> levels;
  for (const auto& [level, row] : pData.dataByResearchLevel) {
    std::vector<data::Boost> boosts;
    // A level without a record still adds an empty list; skipping it would move the later boosts
    // up against the wrong level numbers.
    if (row) {
      boosts = row->GetPlayerBoosts();
      boosts.insert(boosts.end(), row->GetAllianceBoosts().begin(), row->GetAllianceBoosts().end());
    }
    levels.push_back(std::move(boosts));
  }
  // The pointers are taken in a second pass, once levels has stopped growing. A push_back can move
  // the inner vectors, and pointers taken earlier would then dangle.
  std::vector<const std::vector<data::Boost>*> lists;
  lists.reserve(levels.size());
  for (const auto& boosts : levels) lists.push_back(&boosts);
  return BoostColumns(lists, true, Packages);
}

AllianceResearchTable::AllianceResearchTable(const AllianceResearchTable& pOther)
    : Cloneable(pOther), DisplayContext(pOther.DisplayContext) {
  RemapOnCopy(this, [](AllianceResearchTable& pCopy, const engine::CloneRemap& pMap) {
    pCopy.DisplayContext = CopyOf(pCopy.DisplayContext, pMap);
  });
}

void AllianceResearchTable::OnInit() {
  TypedInfoTableBase::OnInit();
  if (di::Container* container = library::GameContainer::Container()) {
    gameData = container->TryResolve<IGameData>();
    mainLoopUtility = container->TryResolve<library::IMainLoopUtility>();
  }
}

void AllianceResearchTable::SetLevelTable(UIModelContextBase* pContext) {
  Init();
  int32_t id = 0;
  int32_t level = 0;
  // Each early return, here and below, leaves the table and its display context as they were.
  if (pContext == nullptr || !pContext->SearchWithKey("ID", id, true) || !pContext->SearchWithKey("Level", level, true)) return;
  const auto alliance = gameData ? gameData->Alliance() : nullptr;
  const data::AllianceResearch* research = alliance ? alliance->GetAllianceResearch(id) : nullptr;
  if (research == nullptr) return;
  SetData(level, *research, mainLoopUtility);
  if (UIModelContextBase* display = DisplayContext.Get()) {
    // gameData needs no null check here, because research was reached through it.
    if (auto packages = gameData->DisplayPackages()) display->SetValues(&packages->GetFromAllianceResearchId(id));
  }
}

std::shared_ptr<InfoTableColumn> AllianceResearchLevelColumn::CalculateSingleColumn(int32_t /*pLevel*/,
                                                                                    const data::AllianceResearch& pResearch) {
  auto column = std::make_shared<InfoTableColumn>();
  for (const auto& [level, row] : pResearch.dataByResearchLevel) {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("ColumnRef", library::Value(ColumnRef()));
    // The number is the map's key, so a level stored without a record still gets its entry.
    entry->insert_or_assign("Value", library::Value(level));
    column->AddEntry(entry, true);
  }
  return column;
}

}  // namespace vyk::quillon
