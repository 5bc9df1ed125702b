#pragma once
// GearGameData ("Gear.bytes"): the gear mercenaries wear, the junk fed to gear for experience,
// the level progressions of gear, the property combinations gear and junk can form and the bonus
// tiers those reach. Its own rule is the combination bonus of a gear upgrade.
//
// Guarantees:
//   - Look-ups by id answer null (or false) for an id the table lacks.
//   - GetMaxLevel needs the gear's progression and GetMaxLevel(int) a known gear id: a miss
//     throws GameDataKeyNotFoundError naming the table and the key. GetRandomGear of an empty
//     table throws the same error (never an empty read).
//   - CalculateComboBonuses walks the combinations from the last to the first and the tiers
//     "while the sum is greater than the tier's threshold": a sum equal to a threshold does not
//     pass it.
//   - Create fails (GameDataLoadError naming the id) for two gear rows or two junk rows of one
//     id, and for a file that does not decode.
//
// Built on a loader pool thread; read-only afterwards. GetRandomGear without a generator draws
// from the process generator (core/VykRandom.h), main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IRandom.h"
#include "records/GearGameDataStorage.h"

namespace vyk::quillon {

class GearGameData {
 public:
  static constexpr const char* TABLE_NAME = "GearGameData";

  // What CalculateComboBonuses answers.
  struct ComboBonus {
    int32_t comboCount = 0;
    int32_t percentageChance = 0;
    float currentExpMultiplier = 1.0F;
    float expMultiplier = 1.0F;
    std::vector<int32_t> successfulProperties;
  };

  explicit GearGameData(data::GearGameDataStorage pStorage);
  static std::shared_ptr<const GearGameData> Create(const std::string& pBinaryData);
  // Rebuild the id maps from the lists, in list order (the constructor does).
  void GenerateGearById();
  void GenerateJunkById();

  const data::GearGameDataStorage& Storage() const { return storage; }

  std::shared_ptr<const data::GearData> GetGearFromId(int32_t pId) const;
  bool HasGearFromId(int32_t pId) const { return gearById.contains(pId); }
  std::vector<std::shared_ptr<const data::GearData>> GetGearList() const;
  // Uniform over the gear list, drawn from pRandom (the process generator when none).
  const data::GearData& GetRandomGear(library::IRandom* pRandom = nullptr) const;
  std::shared_ptr<const data::JunkData> GetJunkDataById(int32_t pId) const;
  bool HasJunkFromId(int32_t pId) const { return junkById.contains(pId); }
  const std::vector<std::shared_ptr<data::JunkData>>& GetAllJunkData() const { return storage.junk; }
  const data::GearLevelData* GetLevelData(const data::GearData& pGearData, int32_t pLevel) const;
  int32_t GetMaxLevel(const data::GearData& pGearData) const;
  int32_t GetMaxLevel(int32_t pGearId) const;
  const data::DisplayPackageData* GetPropertyDisplayPackageById(int32_t pId) const;

  // The property ids of a gear piece followed by those of every junk piece fed to it.
  ComboBonus CalculateComboBonuses(const std::vector<int32_t>& pPropertyIDs) const;
  // Clears pResult, then appends every complete combination, last in file order first.
  void GetCombosFromPropertyIds(const std::vector<int32_t>& pPropertyIDs,
                                std::vector<std::shared_ptr<const data::GearPropertyComboData>>& pResult) const;
  bool HasPropertyCombo(const data::GearPropertyComboData& pCombo) const;
  // Equal combinations: the same bonus and the same property ids in the same order.
  static bool CombosEqual(const data::GearPropertyComboData& pA, const data::GearPropertyComboData& pB);
  size_t RowCount() const { return storage.gear.size() + storage.junk.size() + storage.propertyCombos.size(); }

 private:
  data::GearGameDataStorage storage;
  std::unordered_map<int32_t, std::shared_ptr<const data::GearData>> gearById;
  std::unordered_map<int32_t, std::shared_ptr<const data::JunkData>> junkById;
};

}  // namespace vyk::quillon
