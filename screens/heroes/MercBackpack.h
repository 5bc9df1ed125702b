#pragma once
// MercBackpack: a backpack of mercenary records (or of the player's squads) with its own display
// filter and sort order; MercSorter: its order.
//
//   - Listed: every record passing DisplayFilterList; with IncludeAllHeroes all of them, else
//     only the owned, rescue-ready and intel-holding ones. Owned ones are converted as player
//     mercenaries, the others as records.
//   - Order: state 4 rescue-ready, 3 owned, 2 intel, 1 otherwise (highest first); then rarity,
//     level, id (Rarity and Squad) or level, rarity, id (Level), all highest first. The level of
//     a mercenary not owned is 0.
//   - While populating it refills on every roster change and every change of the intel
//     inventory (both at once on start); a sort change always refills, an include-all change
//     only while populating.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/lists/Backpack.h"
#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

namespace data {
struct MercenaryData;
}  // namespace data
class IGameData;
class IPlayerSquad;
class ISquadRoster;

enum class MercBackpackGroups : int32_t { Rarity = 0, Level = 1, Squad = 2 };

class MercSorter {
 public:
  MercSorter(library::IDataCenter* pDataCenter, MercBackpackGroups pGroup) : dc(pDataCenter), backpackGroup(pGroup) {}
  // Negative: x first.
  int32_t Compare(const data::MercenaryData& x, const data::MercenaryData& y) const;
  bool operator()(const data::MercenaryData* x, const data::MercenaryData* y) const { return Compare(*x, *y) < 0; }
  int32_t StateOf(const data::MercenaryData& pRecord) const;
  int32_t LevelOf(const data::MercenaryData& pRecord) const;

 private:
  library::IDataCenter* dc;
  MercBackpackGroups backpackGroup;
};

class MercBackpack : public engine::Cloneable<MercBackpack, BackpackBase> {
 public:
  static constexpr int32_t MERCENARY_INTEL_TYPE = 3;

  bool IncludeAllHeroes = false;
  MercBackpackGroups SortType = MercBackpackGroups::Rarity;
  std::vector<DisplayEntry> DisplayFilterList;

  MercBackpack() = default;
  MercBackpack(const MercBackpack& pOther)
      : Cloneable(pOther), IncludeAllHeroes(pOther.IncludeAllHeroes), SortType(pOther.SortType), DisplayFilterList(pOther.DisplayFilterList) {}
  ~MercBackpack() override;

  void ToggleIncludeAllHeroes() { SetIncludeAllHeroes(!IncludeAllHeroes); }
  void SetIncludeAllHeroes(bool isAll);
  bool GetIncludeAllHeroes() const { return IncludeAllHeroes; }
  void SetRaritySort() { SetSort(MercBackpackGroups::Rarity); }
  void SetLevelSort() { SetSort(MercBackpackGroups::Level); }
  void SetSort(MercBackpackGroups pSortType);
  bool IsDisplayFiltered(int32_t id) const;

  void OnHeroDataChanged(std::shared_ptr<MercenarySharedData> pData);
  void OnInventoryDataChanged(std::shared_ptr<InventorySharedData> pData);
  void OnAnyDataChanged(std::shared_ptr<MercenarySharedData> mercData, std::shared_ptr<InventorySharedData> inventoryData);
  const std::vector<library::ValueDictionaryPtr>& ContextList() const { return contextList; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;

 private:
  void Resolve();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<ISquadRoster> mercenaryManager;
  std::optional<MercSorter> sortObject;
  std::vector<library::ValueDictionaryPtr> contextList;
  std::vector<std::shared_ptr<const IPlayerSquad>> squadsOut;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> heroContainer;
  bool listening = false;
};

}  // namespace vyk::quillon
