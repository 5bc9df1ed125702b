#pragma once
// The hero equipment views of the data build: EquipmentJSONData ("EquipmentData.json", the
// pieces of equipment of Equipment_Data.tsv) and RetireHeroJSONData ("RetireHeroData.json", the
// loot formulas a retired hero yields by rarity and star rank, and the equipment groups those
// formulas draw from).
//
// Tables:
//   Equipment_Data.tsv          one row per piece: "Equipment_ID" (rows without one make no
//                               record, but their names still count), "Equipment_Name" (unique),
//                               "Equipment_Level", "Equipment_Coin_Value", "Name_Text_ID",
//                               "Description_Text_ID".
//   Hero_Equipment_Groups.tsv   "Equipment_Group" (any text, the empty one included), and
//                               "Equipment_Name", a name of Equipment_Data.tsv. A member's id is
//                               the hash of its name.
//   Hero_Retired_Equipment.tsv  "Rarity" (rows without one are skipped), "Star_Ranking",
//                               "Retired_Equipment_Loot": a lottery formula whose identifiers
//                               are all group names.
//
// Failures: every fault stops at once: a formula that does not parse or names no group, a
// member that names no equipment, a repeated equipment name, an integer cell that is no
// integer, a missing header.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "records/EquipmentData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class EquipmentJSONData : public IJSONDataProvider {
 public:
  static constexpr std::string_view EQUIPMENT_SOURCE = "Equipment_Data.tsv";
  static constexpr std::string_view EQUIPMENT_OUTPUT = "EquipmentData.json";
  static constexpr std::string_view COLUMN_ID = "Equipment_ID";
  static constexpr std::string_view COLUMN_NAME = "Equipment_Name";
  static constexpr std::string_view COLUMN_LEVEL = "Equipment_Level";
  static constexpr std::string_view COLUMN_COIN_VALUE = "Equipment_Coin_Value";
  static constexpr std::string_view COLUMN_NAME_TEXT = "Name_Text_ID";
  static constexpr std::string_view COLUMN_DESCRIPTION_TEXT = "Description_Text_ID";

  EquipmentJSONData() = default;
  explicit EquipmentJSONData(const CSVData& pEquipmentData);

  std::vector<std::string> RelevantImportedData() const override { return {std::string(EQUIPMENT_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string JsonFileName() const override { return std::string(EQUIPMENT_OUTPUT); }
  // {"equipmentData": [{"ID", "DebugName", "Level", "CoinValue", "NameTextID", "DescriptionTextID"}...]}
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // Every non-empty name of the table and its hash, in row order; a repeated name stops.
  static library::OrderedMap<std::string, int32_t> GetAllEquipmentNameId(const CSVData& pEquipmentData);

  const std::vector<quillon::data::EquipmentData>& Equipment() const { return equipmentData; }

 private:
  std::vector<quillon::data::EquipmentData> equipmentData;
};

class RetireHeroJSONData : public IJSONDataProvider {
 public:
  static constexpr std::string_view EQUIPMENT_SOURCE = "Equipment_Data.tsv";
  static constexpr std::string_view RETIRE_HERO_SOURCE = "Hero_Retired_Equipment.tsv";
  static constexpr std::string_view EQUIPMENT_GROUPS_SOURCE = "Hero_Equipment_Groups.tsv";
  static constexpr std::string_view RETIRE_HERO_OUTPUT = "RetireHeroData.json";
  static constexpr std::string_view COLUMN_HERO_EQUIPMENT_GROUP = "Equipment_Group";
  static constexpr std::string_view COLUMN_HERO_EQUIPMENT_NAME = "Equipment_Name";
  static constexpr std::string_view COLUMN_RARITY = "Rarity";
  static constexpr std::string_view COLUMN_STAR_RANKING = "Star_Ranking";
  static constexpr std::string_view COLUMN_LOOT = "Retired_Equipment_Loot";

  struct RetireHeroData {
    RetireHeroData(int32_t pRarity, int32_t pStarRank, std::string pFormula)
        : Rarity(pRarity), StarRank(pStarRank), Formula(std::move(pFormula)) {}
    int32_t Rarity;
    int32_t StarRank;
    std::string Formula;

    friend bool operator==(const RetireHeroData&, const RetireHeroData&) = default;
  };

  RetireHeroJSONData() = default;
  explicit RetireHeroJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(EQUIPMENT_SOURCE), std::string(RETIRE_HERO_SOURCE), std::string(EQUIPMENT_GROUPS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;
  std::string JsonFileName() const override { return std::string(RETIRE_HERO_OUTPUT); }
  // {"retireHeroData": [{"Rarity", "StarRank", "Formula"}...], "equipmentGroups": {"<group>": [ids]}}
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  static std::set<std::string> RetrieveGroupNames(const CSVData& pEquipmentGroupsData);
  // Returns when the formula parses and names only groups; throws otherwise.
  static void ValidateFormula(const std::string& pFormulaString, const std::set<std::string>& pGroupNames);
  static library::OrderedMap<std::string, std::vector<int32_t>> CreateEquipmentGrouping(CSVDataBag& pDataBag);
  static int32_t GetEquipmentID(const CSVData& pEquipmentCSVData, const std::string& pName);

  const std::vector<RetireHeroData>& RetireData() const { return retireHeroData; }
  const library::OrderedMap<std::string, std::vector<int32_t>>& EquipmentGroups() const { return equipmentGroups; }

 private:
  std::vector<RetireHeroData> retireHeroData;
  library::OrderedMap<std::string, std::vector<int32_t>> equipmentGroups;
};

}  // namespace vyk::import
