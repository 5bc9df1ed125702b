/*
 * Builds the starting armies, buildings and zones of an account from their tables and writes them
 * as one JSON object. FromBag runs the three table readers, moves their lists into an
 * InitialJSONData, and that constructor adds the obtainable text from the global variables. Units
 * and buildings are stored by the hash of their reference, so the name lookups serve only as
 * checks. Unknown building references are gathered and thrown together, while a bad unit or zone
 * stops at once.
 */
#include "tools/import/importers/InitialJSONData.h"

#include <charconv>

#include "tools/import/importers/BuildingJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

constexpr std::string_view kZonePrefix = "Zone_";

}  // namespace

int32_t InitalArmyJSONData::GetUnitId(const CSVData& pCSVData, const std::string& pName) {
  // The row found is not used; the call is here because it throws for a name the unit table lacks.
  // Without it, a misspelt unit would hash to an id that belongs to no unit.
  pCSVData.GetFirstRowOf("Reference", pName);
  return CSVToJSONUtil::GetStringHash(pName);
}

InitalArmyJSONData::InitalArmyJSONData(const CSVData& pCSVData, const CSVData& pUnitCsvData) {
  for (int32_t row = 1; row < pCSVData.height(); ++row) {
    const int32_t quantity = pCSVData.GetCellAsInt("quantity", row);
    Armys.push_back({GetUnitId(pUnitCsvData, pCSVData.GetCell("vehicleType", row)), quantity});
  }
}

InitalBuildingJSONData::InitalBuildingJSONData(const CSVData& pCSVData, const CSVData& pBuildingInfo) {
  // A new player's building of no building type would be a slot the game cannot show (a world
  // without the building table is refused where the table is read).
  const auto known = CollectedErrors::NamesOf(pBuildingInfo, BuildingJSONData::COLUMN_BUILDING_INFO_REF);
  CollectedErrors errors;
  for (int32_t row = 1; row < pCSVData.height(); ++row) {
    const int32_t slot = pCSVData.GetCellAsInt("slotId", row);
    const std::string reference = pCSVData.GetCell("buildingReference", row);
    // After an unknown reference the loop carries on, so that one run lists them all. The building
    // is still appended with its hash, but the throw after the loop keeps the list from reaching a
    // caller.
    if (pBuildingInfo.height() > 0 && !known.contains(reference)) errors.AddUnknownReference(pCSVData, "buildingReference", row, pBuildingInfo, known);
    const int32_t type = CSVToJSONUtil::GetStringHash(reference);
    Buildings.push_back({type, pCSVData.GetCellAsInt("level", row), slot});
  }
  errors.ThrowIfAny("Initial building data did not parse. Please see above errors");
}

InitalZoneJSONData::InitalZoneJSONData(const CSVData& pCSVData) {
  for (int32_t row = 1; row < pCSVData.height(); ++row) {
    std::string zone = pCSVData.GetCell("zones", row);
    if (!zone.starts_with(kZonePrefix)) continue;
    // Searching from the start after each removal also catches a prefix formed by joining the
    // pieces around it. Zone_Zone_12 becomes Zone_12 and then 12, and Zone_1Zone_2 also ends as
    // 12.
    for (size_t at = zone.find(kZonePrefix); at != std::string::npos; at = zone.find(kZonePrefix)) {
      zone.erase(at, kZonePrefix.size());
    }
    int32_t id = 0;
    const auto [end, error] = std::from_chars(zone.data(), zone.data() + zone.size(), id);
    // from_chars stops at the first character it cannot use, so the end has to be compared as
    // well: 12a would otherwise pass as 12. The error code covers text without leading digits and
    // numbers too large for int32_t, such as 3000000000. Zone_ alone leaves an empty string and is
    // refused, while 007 gives 7.
    if (zone.empty() || error != std::errc() || end != zone.data() + zone.size()) {
      throw pCSVData.Fault("zones", row, "Zone number [" + zone + "] is not a whole number",
                           CellExpectation::WholeNumber);
    }
    const bool starts = pCSVData.GetCellAsBool("playerStartsWith", row, "YES", "NO");
    Zones.push_back({id, starts ? 1 : 0});
  }
}

InitialJSONData::InitialJSONData(std::vector<quillon::data::InitalArmyData> pArmys,
                                 std::vector<quillon::data::InitalBuildingData> pBuildings,
                                 std::vector<quillon::data::InitalZoneData> pZones, CSVDataBag& pdataBag)
    : Armies(std::move(pArmys)), Buildings(std::move(pBuildings)), Zones(std::move(pZones)) {
  const CSVData& variables = pdataBag.GlobalVariables();
  // The cell is kept as text without being parsed, and is written to the JSON as a string.
  obtainableTree = variables.GetCell("value", variables.GetFirstRowOf("key", "InitialObtainables"));
}

// Tables are read in a fixed order of armies, buildings, zones and global variables, so when
// several are faulty the first of these is the one reported.
InitialJSONData InitialJSONData::FromBag(CSVDataBag& pDataBag) {
  InitalArmyJSONData armies(pDataBag.InitialArmy(), pDataBag.Unit());
  InitalBuildingJSONData buildings(pDataBag.InitialBuildings(), pDataBag.BuildingsInfo());
  InitalZoneJSONData zones(pDataBag.InitialZone());
  // The readers are locals about to end, so their lists are moved out instead of copied.
  return InitialJSONData(std::move(armies.Armys), std::move(buildings.Buildings), std::move(zones.Zones), pDataBag);
}

std::string InitialJSONData::SerializeJson() const {
  JsonView::Json armies = JsonView::Json::array();
  for (const auto& army : Armies) armies.push_back({{"VehicleType", army.VehicleType}, {"Quantity", army.Quantity}});
  JsonView::Json buildings = JsonView::Json::array();
  for (const auto& building : Buildings) {
    buildings.push_back({{"BuildingType", building.BuildingType}, {"Level", building.Level}, {"SlotId", building.SlotId}});
  }
  JsonView::Json zones = JsonView::Json::array();
  for (const auto& zone : Zones) {
    zones.push_back({{"Id", zone.Id}, {"InitializedWithNewAccount", zone.InitializedWithNewAccount}});
  }
  JsonView::Json view = JsonView::Json::object();
  view["Armies"] = std::move(armies);
  view["Buildings"] = std::move(buildings);
  view["Zones"] = std::move(zones);
  view["obtainableTree"] = obtainableTree;
  return JsonView::Text(view);
}

}  // namespace vyk::import
