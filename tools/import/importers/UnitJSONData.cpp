#include "tools/import/importers/UnitJSONData.h"

#include "codec/tables/TableCodec.h"
#include "records/EnumerationNames.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

using quillon::data::BoostableInt;
using quillon::data::UnitCategory;
using quillon::data::UnitRole;

template <class E>
std::string MemberName(E pValue) {
  for (const auto& member : quillon::EnumNames<E>::kMembers) {
    if (member.value == static_cast<int64_t>(pValue)) return std::string(member.name);
  }
  return std::to_string(static_cast<int64_t>(pValue));
}

}  // namespace

void UnitJSONData::ValidateUnitRoleAndCategory(UnitRole pRole, UnitCategory pCategory) {
  const auto bits = static_cast<int32_t>(pRole);
  const bool matches = pCategory == UnitCategory::None ||
                       (pCategory == UnitCategory::Trap && (bits & static_cast<int32_t>(UnitRole::Trap)) != 0) ||
                       (pCategory == UnitCategory::Vehicle && (bits & static_cast<int32_t>(UnitRole::Vehicle)) != 0);
  if (!matches) {
    throw TableError("Unit Category(" + MemberName(pCategory) + ") and Role(" + MemberName(pRole) + ") do not match.");
  }
}

int32_t UnitJSONData::GetUnitIdFromReference(const CSVData& pUnitData, const std::string& pUnitReference) {
  for (int32_t row = 1; row < pUnitData.height(); ++row) {
    if (!pUnitData.IsCellEmpty(COLUMN_UNIT_REF, row) && pUnitData.GetCell(COLUMN_UNIT_REF, row) == pUnitReference) {
      return CSVToJSONUtil::GetStringHash(pUnitReference);
    }
  }
  throw TableError("Could not find Unit for reference '" + pUnitReference + "'");
}

int32_t UnitJSONData::GetUnitIdFromReference(CSVDataBag& pCSVBag, const std::string& pUnitReference) {
  return GetUnitIdFromReference(pCSVBag.Unit(), pUnitReference);
}

quillon::data::Map<std::string, std::vector<quillon::data::Obtainable>> UnitJSONData::GenerateDamagedByRef(
    CSVDataBag& pDataBag) {
  quillon::data::Map<std::string, std::vector<quillon::data::Obtainable>> damagedByRef;
  const CSVData& damaged = pDataBag.UnitDamaged();
  for (int32_t row = 1; row < damaged.height(); ++row) {
    if (damaged.IsCellEmpty(COLUMN_UNITREF, row)) continue;
    const std::string unit = damaged.GetCell(COLUMN_UNITREF, row);
    auto obtainable =
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, damaged, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT);
    damagedByRef.try_emplace(unit).first->second.push_back(obtainable);
  }
  return damagedByRef;
}

void UnitJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Unit();
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.UnitDisplayPackage());
  const auto damagedByRef = GenerateDamagedByRef(pDataBag);

  units.emplace();
  for (int32_t row = 1; row < table.height(); ++row) {
    const auto boostableInt = [&](std::string_view pValue, std::string_view pBoosts) {
      return CSVToJSONUtil::MakeBoostable<BoostableInt>(
          table.GetCellAsInt(pValue, row), CSVToJSONUtil::GetOptionalBoostIds(table, pBoosts, row, pDataBag));
    };
    quillon::data::UnitData unit;
    const std::string reference = table.GetCell(COLUMN_UNIT_REF, row);
    unit.Role = table.GetCellAsEnum<UnitRole>(COLUMN_UNIT_CLASS, row);
    unit.Category = table.GetCellAsEnum<UnitCategory>(COLUMN_UNIT_CATEGORY, row);
    try {
      ValidateUnitRoleAndCategory(unit.Role, unit.Category);
    } catch (const TableError& failure) {
      throw table.Fault(COLUMN_UNIT_CATEGORY, row, failure.what(),
                        "None, or a category the Class " + MemberName(unit.Role) + " holds (Trap, Vehicle)");
    }
    unit.Tier = table.GetCellAsInt(COLUMN_UNIT_TIER, row);
    unit.BaseForce = boostableInt(COLUMN_UNIT_FIREPOWER, COLUMN_BOOST_FIREPOWER);
    unit.Power = boostableInt(COLUMN_UNIT_POWER, COLUMN_BOOST_POWER);
    unit.AttackForce = boostableInt(COLUMN_UNIT_ATTACK, COLUMN_BOOST_ATTACK);
    unit.DefenseForce = boostableInt(COLUMN_UNIT_DEFENCE, COLUMN_BOOST_DEFENCE);
    unit.Initiative = boostableInt(COLUMN_UNIT_INITIATIVE, COLUMN_BOOST_INITIATIVE);
    unit.Health = boostableInt(COLUMN_UNIT_HEALTH, COLUMN_BOOST_HEALTH);
    unit.Speed = boostableInt(COLUMN_UNIT_SPEED, COLUMN_BOOST_SPEED);
    unit.Gathering = CSVToJSONUtil::MakeBoostable<quillon::data::BoostableFloat>(
        table.GetCellAsPercent(COLUMN_UNIT_GATHERRATE, row),
        CSVToJSONUtil::GetOptionalBoostIds(table, COLUMN_BOOST_GATHERRATE, row, pDataBag));
    unit.Load = boostableInt(COLUMN_UNIT_CAPACITY, COLUMN_BOOST_CAPACITY);
    auto package = packages.find(reference);
    if (package != packages.end()) {
      unit.DisplayPackage = package->second;
    } else {
      ImportLog::Warning("Unit [" + reference + "] does not have a Display Package defined");
      unit.DisplayPackage.emplace();
    }
    auto yields = damagedByRef.find(reference);
    if (yields != damagedByRef.end()) unit.damagedResults = yields->second;
    unit.UnitId = CSVToJSONUtil::GetStringHash(reference);
    unit.Name = reference;
    units->push_back(std::move(unit));
  }
}

std::string UnitJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string UnitJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
