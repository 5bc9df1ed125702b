#pragma once
// InfoGiftColumn: the gift column of a building's level table. For every level of the building
// (the level argument is not used) one entry {"ColumnRef", "GiftList"}: one context per gift tree
// of the level, in order ({"ColumnRef", "Display": the tree's display package, "Cooldown": the
// text "GiftCooldownAvailability" with "{Cooldown}" the time text of the tree's cooldown}).
//
//   - A building without gifts at any level gives a column without entries.
//   - An entry is flagged changed when its level is the first and has gifts, or when its gifts
//     differ from the level before: another count, or a tree the level before lacks or has with
//     another cooldown. Equal gifts in another order are unchanged.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/views/InfoTableColumns.h"
#include "core/Value.h"
#include "records/BuildingDataStorage.h"
#include "records/DisplayPackageData.h"

namespace vyk::quillon {

class IGameData;

class InfoGiftColumn : public engine::Cloneable<InfoGiftColumn, InfoColumnBase<data::BuildingData>> {
 public:
  struct TempData {
    std::string Name;
    int32_t CoolDown = 0;
    data::DisplayPackageData DisplayPackage;
    std::string CooldownString;
    library::ValueDictionaryPtr GetAsContext(const std::string& pColumnRef) const;
  };

  std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t pLevel, const data::BuildingData& pData) override;
  // The game data the display packages come from (the container's when none is given).
  void SetGameData(std::shared_ptr<IGameData> pGameData) { gameData = std::move(pGameData); }

 private:
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
