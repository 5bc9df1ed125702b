#pragma once
// Simventory: a small self-contained inventory for the mission simulation and the developer
// cheats: counts of obtainables by type and subtype, and the simulated entities that level kept
// as shared objects (mercenaries, gear, marchless missions). It never talks to the server. With
// a save key it stores itself as JSON text in the local preferences under "Simventory" + key.
//
// Guarantees:
//   - Every obtainable type of the shared enumeration (InventoryItem ... BuildingProp) has a
//     (possibly empty) subtype map; each entity added also counts 1 under (its type, its id).
//   - Plain obtainables are counted only by entities and removals: Add of an obtainable has no
//     effect. Remove of a plain obtainable refuses the entity types (it logs and gives false);
//     Remove of an entity looks for that very object (identity) and lowers its count.
//   - HasEnough of a subtype never counted is false, also for an amount of 0.
//   - Only missions are stored: GetSaveString of an inventory without missions is exactly
//     {"inventory":{},"missions":[]}. LoadFromSaveString of a text it cannot take (not JSON, a
//     wrong shape, an unknown mission) throws SimventoryError and changes nothing.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "records/Obtainable.h"
#include "data/core/SimMercenary.h"
#include "logic/cheats/ISimventory.h"

namespace vyk::quillon {

class IGameData;

class Simventory final : public ISimventory {
 public:
  static constexpr const char* PREFERENCE_PREFIX = "Simventory";
  using Counts = std::map<int32_t, std::map<int32_t, int64_t>>;
  using MercenaryPtr = std::shared_ptr<SimMercenary>;
  using GearPtr = std::shared_ptr<SimGear>;
  using MissionPtr = std::shared_ptr<MarchlessSim::Mission>;
  // The stored form: the counts (always stored empty) and the missions.
  struct SimventorySaveData {
    Counts inventory;
    std::vector<MarchlessSim::MissionSaveData> missions;
  };

  // An inventory that is not stored.
  explicit Simventory(std::shared_ptr<const IGameData> pGameData);
  // An inventory stored under "Simventory" + pSaveKey, loaded from there.
  Simventory(std::shared_ptr<const IGameData> pGameData, std::string pSaveKey);

  void Setup();
  void ResetInventory();

  void Add(const MercenaryPtr& pMercenary);
  void Add(const GearPtr& pGear);
  void Add(const MissionPtr& pMission);
  void Add(const data::Obtainable&) {}
  void Add(std::string_view, std::string_view, int64_t) {}
  void AddInternal(const data::Obtainable& pObtainable);
  void AddParty(const std::vector<SimMercenary>& pMercenaries);

  bool Remove(const data::Obtainable& pObtainable);
  bool Remove(std::string_view pType, std::string_view pSubType, int64_t pAmount);
  bool Remove(const MercenaryPtr& pMercenary);
  bool Remove(const GearPtr& pGear);
  bool Remove(const MissionPtr& pMission);

  bool HasEnough(const data::Obtainable& pObtainable) const override;
  bool HasEnough(std::string_view pType, std::string_view pSubType, int64_t pAmount) const;
  int64_t GetAmount(int32_t pType, int32_t pSubType) const override;
  int64_t GetAmount(std::string_view pType, std::string_view pSubType) const;

  const std::vector<MercenaryPtr>& GetOwnedMercenaries() const { return mercenaries; }
  const std::vector<GearPtr>& GetOwnedGear() const { return gear; }
  const std::vector<MissionPtr>& GetMissions() const { return missions; }
  // The entities of a kind by its type name ("Mercenary", "Gear", "MarchlessMission") in the
  // order they were added; empty for any other name.
  std::vector<std::shared_ptr<SimProgressable>> GetProgressables(std::string_view pTypeName) const;
  void ClearMercenaries();
  void ClearGear();
  void ClearMissions();

  void SaveLocally() const;
  void LoadLocally();
  std::string GetSaveString() const override;
  void LoadFromSaveString(const std::string& pText);

  const Counts& Inventory() const { return inventory; }
  const std::string& SaveKey() const { return saveKey; }
  bool autosave = false;

 private:
  int32_t TypeId(std::string_view pTypeName) const;
  void Count(std::string_view pTypeName, const std::string& pReference);
  template <class T>
  bool RemoveEntity(std::vector<std::shared_ptr<T>>& pList, const std::shared_ptr<T>& pEntity, int32_t pType,
                    int32_t pId, const char* pTypeName);

  std::shared_ptr<const IGameData> gameData;
  Counts inventory;
  std::vector<MercenaryPtr> mercenaries;
  std::vector<GearPtr> gear;
  std::vector<MissionPtr> missions;
  std::set<int32_t> progressableTypes;
  std::string saveKey;
};

}  // namespace vyk::quillon
