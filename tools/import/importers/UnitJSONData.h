#pragma once
// UnitJSONData: the import of the unit types "UnitStatsData.bytes" (and its JSON view
// "UnitStatsData.json").
//
//   Unit.tsv                one unit per data row (every row is read): "Reference", "Class"
//                           (a UnitRole member), "Category" (a UnitCategory member, which must
//                           match the role: Trap needs a trap role, Vehicle a vehicle role,
//                           None any), "Tier", and the boostable numbers Firepower, Power,
//                           Attack, Defence, Initiative, Health, Speed, GatherRate (a number or
//                           a percentage) and CarryingCapacity, each with its optional
//                           "<name>Boosts" boost group
//   Unit_Damaged.tsv        "UnitReference", "Type", "SubType", "Amount": what a damaged unit
//                           yields, several rows per unit in row order
//   UnitDisplayPackage.tsv  the units' display packages (an empty one and a warning without)
//
// The first failure stops the import, naming the file and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/UnitGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class UnitJSONData : public quillon::data::UnitGameDataStorage,
                     public IProtobufGameDataProvider,
                     public IJSONDataProvider {
 public:
  static constexpr std::string_view GlobalName = "Unit";
  static constexpr std::string_view UNIT_SOURCE = "Unit.tsv";
  static constexpr std::string_view UNIT_DAMAGED = "Unit_Damaged.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "UnitDisplayPackage.tsv";
  static constexpr std::string_view UNIT_OUTPUT = "UnitStatsData.json";
  static constexpr std::string_view UNIT_OUTPUT_PROTO = "UnitStatsData.bytes";
  static constexpr std::string_view COLUMN_UNIT_REF = "Reference";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(UNIT_SOURCE), std::string(UNIT_DAMAGED), std::string(DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(UNIT_OUTPUT_PROTO); }
  const quillon::data::UnitGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(UNIT_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // The id of a unit reference that a row of the unit table holds; throws for any other.
  static int32_t GetUnitIdFromReference(const CSVData& pUnitData, const std::string& pUnitReference);
  static int32_t GetUnitIdFromReference(CSVDataBag& pCSVBag, const std::string& pUnitReference);
  // Throws "Unit Category(...) and Role(...) do not match." for a pair that does not match.
  static void ValidateUnitRoleAndCategory(quillon::data::UnitRole pRole, quillon::data::UnitCategory pCategory);

 private:
  static constexpr std::string_view COLUMN_UNIT_CATEGORY = "Category";
  static constexpr std::string_view COLUMN_UNIT_CLASS = "Class";
  static constexpr std::string_view COLUMN_UNIT_TIER = "Tier";
  static constexpr std::string_view COLUMN_UNIT_HEALTH = "Health";
  static constexpr std::string_view COLUMN_BOOST_HEALTH = "HealthBoosts";
  static constexpr std::string_view COLUMN_UNIT_FIREPOWER = "Firepower";
  static constexpr std::string_view COLUMN_BOOST_FIREPOWER = "FirepowerBoosts";
  static constexpr std::string_view COLUMN_UNIT_ATTACK = "Attack";
  static constexpr std::string_view COLUMN_BOOST_ATTACK = "AttackBoosts";
  static constexpr std::string_view COLUMN_UNIT_DEFENCE = "Defence";
  static constexpr std::string_view COLUMN_BOOST_DEFENCE = "DefenceBoosts";
  static constexpr std::string_view COLUMN_UNIT_INITIATIVE = "Initiative";
  static constexpr std::string_view COLUMN_BOOST_INITIATIVE = "InitiativeBoosts";
  static constexpr std::string_view COLUMN_UNIT_POWER = "Power";
  static constexpr std::string_view COLUMN_BOOST_POWER = "PowerBoosts";
  static constexpr std::string_view COLUMN_UNIT_SPEED = "Speed";
  static constexpr std::string_view COLUMN_BOOST_SPEED = "SpeedBoosts";
  static constexpr std::string_view COLUMN_UNIT_GATHERRATE = "GatherRate";
  static constexpr std::string_view COLUMN_BOOST_GATHERRATE = "GatherRateBoosts";
  static constexpr std::string_view COLUMN_UNIT_CAPACITY = "CarryingCapacity";
  static constexpr std::string_view COLUMN_BOOST_CAPACITY = "CarryingCapacityBoosts";
  static constexpr std::string_view COLUMN_TYPE = "Type";
  static constexpr std::string_view COLUMN_SUBTYPE = "SubType";
  static constexpr std::string_view COLUMN_AMOUNT = "Amount";
  static constexpr std::string_view COLUMN_UNITREF = "UnitReference";

  // Unit_Damaged.tsv: each unit reference's yields, in row order.
  static quillon::data::Map<std::string, std::vector<quillon::data::Obtainable>> GenerateDamagedByRef(
      CSVDataBag& pDataBag);
};

}  // namespace vyk::import
