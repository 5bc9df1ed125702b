#pragma once
// GearBackpack: the gear list of the storage window: every owned piece (or only the pieces of one
// gear slot) as gear item dictionaries ("Id", "uid", "Rarity", "Level", "Equipped", "IsBreakdown"
// besides the converter's keys), rebuilt on every change of the gear record while populating.
//
//   - SlotFilter "", "All" (or unset) shows every slot; another value only the pieces whose gear
//     slot is exactly it. The state dictionary ("SlotFilter", "IsBreakDownMode") is written under
//     GearBackpackContextKey of the list's context on every build.
//   - ToggleBreakdownState / SetBreakdownState / SetGearFilter rebuild once from the current
//     record; TearDown leaves breakdown mode (rebuilding, clearing the selection).
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

class GearBackpack : public engine::Cloneable<GearBackpack, BackpackBase> {
 public:
  static constexpr const char* ALL_FILTER = "All";

  std::string GearBackpackContextKey = "GearBackpackContext";
  std::string SlotFilter;
  bool IsBreakDownMode = false;

  GearBackpack() = default;
  GearBackpack(const GearBackpack& pOther);
  ~GearBackpack() override;

  void SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  void ToggleBreakdownState();
  void SetBreakdownState(bool isActive);
  void SetGearFilter(const std::string& pFilter);
  void TearDown();

  const std::vector<library::ValueDictionaryPtr>& ContextList() const { return contextList; }
  int32_t BuildCount() const { return buildCount; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  // A selection or a sort change rebuilds the list from the record.
  void OnSetCustomDataPopulation() override { Rebuild(); }

 private:
  void ResolveServices();
  void Rebuild();
  void OnGearChanged(std::shared_ptr<GearSharedData> pData);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
  std::vector<library::ValueDictionaryPtr> contextList;
  std::vector<std::shared_ptr<const IGearData>> gearList;
  std::map<int64_t, std::shared_ptr<const IPlayerMercenary>> gearEquippedMapping;
  int32_t buildCount = 0;
};

}  // namespace vyk::quillon
