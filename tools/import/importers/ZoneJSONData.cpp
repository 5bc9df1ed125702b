/*
 * Turns the slot zone table into zone records and encodes them as game data bytes or JSON text.
 * Populate walks the rows once, parsing the id and slots itself and reading the numbered
 * dependency and cost columns through the static helpers. A malformed id or a duplicate throws at
 * once, while unknown building names are gathered and thrown together after the last row. Populate
 * has to run before either serializer for the output to hold the zones.
 */
#include "tools/import/importers/ZoneJSONData.h"

#include <algorithm>
#include <set>

#include "codec/tables/TableCodec.h"
#include "records/CSVCellRules.h"
#include "tools/import/importers/BuildingJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

using quillon::CSVCellRules;

// A whole number of a part of a cell, or a stop naming the cell.
int32_t WholeNumber(std::string_view pText, const CSVData& pTable, std::string_view pHeader, int32_t pRow) {
  const auto number = CSVCellRules::TryParseInt(pText);
  if (!number) {
    throw pTable.Fault(pHeader, pRow, "[" + std::string(pText) + "] is not a whole number",
                       CellExpectation::WholeNumber);
  }
  return *number;
}

std::string Numbered(std::string_view pBase, int32_t pNumber) { return std::string(pBase) + std::to_string(pNumber); }

}  // namespace

// Splitting at the last underscore lets a building name hold underscores itself: "town_hall_3"
// gives "town_hall" and level 3. The name is stored as a hash and not looked up here; Populate
// checks it from the cell's text.
quillon::data::requirement::Building ZoneJSONData::BuildingStringToRequirement(const std::string& pRequirementString,
                                                                               const CSVData& pZoneData, int32_t pRow,
                                                                               std::string_view pHeader) {
  const size_t split = pRequirementString.rfind('_');
  if (split == std::string::npos) {
    throw pZoneData.Fault(pHeader, pRow, "Building dependency [" + pRequirementString + "] has no \"_<level>\"",
                          "<building>_<level>, as farm_3");
  }
  quillon::data::requirement::Building building;
  building.BuildingType = CSVToJSONUtil::GetStringHash(pRequirementString.substr(0, split));
  building.Level = WholeNumber(std::string_view(pRequirementString).substr(split + 1), pZoneData, pHeader, pRow);
  building.Quantity = 1;
  return building;
}

// The first numbered column without a value ends the list: with 1 and 3 filled and 2 empty, just 1
// is read. A zone without dependencies gets an empty list.
std::vector<std::optional<quillon::data::requirement::Building>> ZoneJSONData::GetBuildingRequirements(
    int32_t pRow, const CSVData& pZoneData) {
  std::vector<std::optional<quillon::data::requirement::Building>> buildings;
  for (int32_t n = 1;; ++n) {
    const std::string header = Numbered("buildingDependency", n);
    if (!CSVToJSONUtil::HasValueUnderHeader(pZoneData, header, pRow)) break;
    buildings.emplace_back(BuildingStringToRequirement(pZoneData.GetCell(header, pRow), pZoneData, pRow, header));
  }
  return buildings;
}

std::vector<std::optional<quillon::data::requirement::Resource>> ZoneJSONData::GetResourceCost(int32_t pRow,
                                                                                               const CSVData& pZoneData,
                                                                                               CSVDataBag& pBag) {
  std::vector<std::optional<quillon::data::requirement::Resource>> resources;
  for (int32_t n = 1;; ++n) {
    const std::string header = Numbered("resourceCostType", n);
    if (!CSVToJSONUtil::HasValueUnderHeader(pZoneData, header, pRow)) break;
    quillon::data::requirement::Resource resource;
    resource.ResourceType = pBag.GetIdFromReference("Resource", pZoneData.GetCell(header, pRow));
    // Type and value are paired by n, and the type cell alone decides whether the pair is read.
    resource.Amount = pZoneData.GetCellAsLong(Numbered("resourceCostValue", n), pRow);
    resources.emplace_back(resource);
  }
  return resources;
}

void ZoneJSONData::Populate(CSVDataBag& pDataBag) {
  // A building dependency names a building of the building table: a typo would be a zone no
  // player can open (a world without the table is refused where the table is read).
  const CSVData& info = pDataBag.BuildingsInfo();
  const auto knownBuildings = CollectedErrors::NamesOf(info, BuildingJSONData::COLUMN_BUILDING_INFO_REF);
  CollectedErrors errors;
  const CSVData& table = pDataBag.Zones();
  std::set<int32_t> zonesSeen;
  std::set<int32_t> slotsSeen;
  zones.emplace();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty("zoneId", row)) continue;
    std::string name = table.GetCell("zoneId", row);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    std::string digits = name;
    // "Zone3" has become "zone3" and is cut to "3" here. Searching from the start after each cut
    // also catches a "zone" that the cut itself has formed.
    for (size_t at = digits.find("zone"); at != std::string::npos; at = digits.find("zone")) digits.erase(at, 4);
    quillon::data::SlotZoneData zone;
    zone.Id = WholeNumber(digits, table, "zoneId", row);
    // Uniqueness is judged on the parsed number, so "Zone3" and "3" clash.
    if (!zonesSeen.insert(zone.Id).second) {
      throw table.Fault("zoneId", row,
                        "Bad Zone Data - Zones cannot share the same ID. Name of duplicate: [" + name + "] id: [" +
                            std::to_string(zone.Id) + "]",
                        "a zone id no other zone holds");
    }
    const std::string slotText = table.GetCell("slots", row);
    zone.SlotIdList.emplace();
    size_t start = 0;
    while (true) {
      const size_t end = slotText.find(':', start);
      // For "4:5" the first pass takes one character at 0, giving 4, and start moves to 2. The
      // second finds no colon, and npos as the length takes the rest, 5.
      const int32_t slot =
          WholeNumber(std::string_view(slotText).substr(start, end == std::string::npos ? end : end - start), table,
                      "slots", row);
      // The set spans the whole table, so this catches a slot repeated within one zone ("4:4") as
      // well as one shared by two zones.
      if (!slotsSeen.insert(slot).second) {
        throw table.Fault(
            "slots", row,
            "Bad Zone Data - the same Slot can't be in more than one Zone, Slot#: [" + std::to_string(slot) + "]",
            "slots no other zone holds");
      }
      zone.SlotIdList->push_back(slot);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    quillon::data::UnlockRequirement requirement;
    requirement.Buildings = GetBuildingRequirements(row, table);
    // The list has one entry per filled column counted from 1, so its size leads back to the same
    // headers. These cells have already passed the split, so rfind below does find an underscore.
    for (int32_t n = 1; n <= static_cast<int32_t>(requirement.Buildings->size()); ++n) {
      const std::string header = Numbered("buildingDependency", n);
      const std::string cell = table.GetCell(header, row);
      const std::string name = cell.substr(0, cell.rfind('_'));
      // With a building table of height 0 the check is skipped and no name is reported as unknown.
      if (info.height() > 0 && !knownBuildings.contains(name)) {
        errors.AddUnknownReference(table, header, row, info, knownBuildings, name, "and _<level>");
      }
    }
    requirement.Technologies.emplace();
    requirement.Resources = GetResourceCost(row, table, pDataBag);
    zone.Requirement = std::move(requirement);
    zone.PremiumCost = table.GetCellAsInt("buildNowPremium", row);
    zone.UnlockDurationSeconds = table.GetCellAsTimeInSeconds("buildTimer", row);
    zone.NameTextID = table.GetCell("nameTextReference", row);
    zones->push_back(std::move(zone));
  }
  // Throwing after the loop lets one run gather unknown names from all rows; zones is already
  // filled by then.
  errors.ThrowIfAny("Zone JSON did not parse. Please see above errors");
}

std::string ZoneJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string ZoneJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
