/*
 * Gathers the display packages of many tables into one storage, keyed mostly by the hash id of the
 * reference text. Packages of obtainables sit one level deeper, under their obtainable type; the
 * other tables fill a field of their own or the shared general map. Populate runs the steps in a
 * fixed order, because the resources at the end take their packages from the general map and the
 * type maps must not be claimed twice. The first fault throws, and nothing is collected.
 */
#include "tools/import/importers/DisplayPackageJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

// Type keys of obtainablePackages that are used directly and not looked up by name, so they have
// to agree with the numbers GetGlobalTypeFromName gives. If a standard type had the number 10, the
// building props would be merged into its map.
constexpr int32_t kBuildingPropType = 10;
constexpr int32_t kResourceType = 1;

[[noreturn]] void ThrowRepeatedKey(std::string_view pWhat, const std::string& pKey) {
  throw TableError("Display packages: " + std::string(pWhat) + " [" + pKey + "] is added twice");
}

}  // namespace

std::vector<std::string> DisplayPackageJSONData::RelevantImportedData() const {
  return {"ItemDisplayPackage.tsv", "Mercenaries_DisplayPackage.tsv", "Gear_DisplayPackage.tsv",
          "Gear_JunkDisplayPackage.tsv", "UnitDisplayPackage.tsv", "Marchless_MissionDisplayPackage.tsv",
          "Marchless_GeneratorDisplayPackage.tsv", "Generic_ObtainableDisplayPackage.tsv",
          "BuildingDisplayPackage.tsv", "BuildingMenuButtonsDisplayPackage.tsv", "Bundle_DisplayPackage.tsv",
          "Gear_PropertyDisplayPackage.tsv", "Gear_SlotDisplayPackage.tsv", "ObjectivesDisplayPackage.tsv",
          "FeedUIDisplayData.tsv", "MiscUIDisplayData.tsv", "Resources_DisplayPackage.tsv",
          "Skills_DisplayPackage.tsv", "Conditions_DisplayPackage.tsv", "BoostDisplayPackage.tsv",
          "TechDisplayPackage.tsv", "GachaDisplayPackages.tsv", "Achievements_DisplayPackage.tsv",
          "PlayerVariables_DisplayPackage.tsv", "Marchless_StaticDisplayPackage.tsv",
          "Difficulty_DisplayPackage.tsv", "PrivilegesDisplayPackage.tsv", "AllianceResearchDisplayPackages.tsv",
          "AllianceRequestDisplayPackages.tsv", "Effects_DisplayPackage.tsv", "ErrorCode_DisplayPackage.tsv",
          "IndependentMenuButtonsDisplayPackage.tsv", "ProjectileDisplayPackage.tsv",
          "Calendar_DisplayPackage.tsv", "StoreGeneric_DisplayPackage.tsv",
          "StoreGeneric_InventoryDisplayPackage.tsv", "NPC_DisplayPackage.tsv", "Tasks_DisplayPackage.tsv",
          "StaticTerrain_DisplayPackageGroups.tsv", "CombatCategorization_DisplayPackage.tsv",
          "ObtainableCollectonDisplayPackage.tsv", "Codex_DisplayPackage.tsv", "RelicCity_DisplayPackage.tsv",
          "Realm_DisplayPackage.tsv", "Alliance_Rank_DisplayPackage.tsv"};
}

// Claims a whole obtainable type for one table. Two names that resolve to the same type number
// throw here, even if their tables have no reference in common.
void DisplayPackageJSONData::AppendStandardObtainable(CSVDataBag& pDataBag, const std::string& pGlobalName,
                                                      const CSVData& pPackageData) {
  const int32_t type = pDataBag.GetGlobalTypeFromName(pGlobalName);
  if (!obtainablePackages.try_emplace(type, DisplayPackageReader::DisplayPackageByFirstColumnAsId(pPackageData)).second) {
    ThrowRepeatedKey("the obtainable type", pGlobalName);
  }
}

// Adds one entry per row of the generic obtainables, whether or not a package exists for it. The
// packages are read once up front and looked up by the id of the sub-type.
void DisplayPackageJSONData::AppendGenericObtainables(CSVDataBag& pDataBag) {
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumnAsId(pDataBag.GenericObtainableDisplayPackages());
  const CSVData& generic = pDataBag.GenericObtainables();
  for (int32_t row = 1; row < generic.height(); ++row) {
    if (generic.IsCellEmpty("Type", row)) continue;
    const std::string type = generic.GetCell("Type", row);
    const std::string subType = generic.GetCell("SubType", row);
    // Finding the type already present is normal here, as many rows share a type and a standard
    // table may have filled it before. Only a repeated pair of type and sub-type is a fault.
    auto& inner = obtainablePackages.try_emplace(pDataBag.GetGlobalTypeFromName(type)).first->second;
    if (!inner) inner.emplace();
    const int32_t id = CSVToJSONUtil::GetStringHash(subType);
    auto found = packages.find(id);
    // Without a package the obtainable gets an empty one, so it can still be found under its id.
    const Packages::mapped_type package = found != packages.end() ? found->second : quillon::data::DisplayPackageData{};
    if (!inner->try_emplace(id, package).second) {
      throw TableError("Display packages: the generic obtainable [" + type + ", " + subType + "] is listed twice in " +
                       generic.DisplayName() + " (line " + std::to_string(row + 1) + ")");
    }
  }
}

// Merges a table into a type, which may already hold entries, unlike AppendStandardObtainable. It
// reads the packages by their text and hashes that here, so that a repeated id can be reported
// with the reference that caused it.
void DisplayPackageJSONData::AppendObtainables(const CSVData& pData, int32_t pType) {
  auto& inner = obtainablePackages.try_emplace(pType).first->second;
  if (!inner) inner.emplace();
  for (auto& [reference, package] : DisplayPackageReader::DisplayPackageByFirstColumn(pData)) {
    if (!inner->try_emplace(CSVToJSONUtil::GetStringHash(reference), package).second) {
      ThrowRepeatedKey("the reference id of", reference);
    }
  }
}

// Driven by the buildings table: a package whose reference is no building there is not taken over.
void DisplayPackageJSONData::AppendBuildings(CSVDataBag& pDataBag) {
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumnAsId(pDataBag.BuildingsDisplayPackage());
  const CSVData& buildings = pDataBag.BuildingsInfo();
  for (int32_t row = 1; row < buildings.height(); ++row) {
    if (buildings.IsCellEmpty("buildings", row)) continue;
    const std::string building = buildings.GetCell("buildings", row);
    const int32_t id = CSVToJSONUtil::GetStringHash(building);
    auto found = packages.find(id);
    // A building without a package is left out, where a generic obtainable would get an empty
    // entry. Readers of buildingPackages must therefore expect missing ids.
    if (found == packages.end()) continue;
    if (!buildingPackages.try_emplace(id, found->second).second) {
      throw TableError("Display packages: the building [" + building + "] is listed twice in " +
                       buildings.DisplayName() + " (line " + std::to_string(row + 1) + ")");
    }
  }
}

// Needs a fresh object: obtainablePackages is never cleared, so a second call throws at the first
// standard type. The standard types go first because each must find its type unclaimed; the
// generic rows may then add to them. Step 8 has to follow step 6, whose map it reads.
void DisplayPackageJSONData::Populate(CSVDataBag& pDataBag) {
  using Reader = DisplayPackageReader;
  // 1. Standard obtainables.
  AppendStandardObtainable(pDataBag, "InventoryItem", pDataBag.ItemsDisplayPackage());
  AppendStandardObtainable(pDataBag, "Mercenary", pDataBag.MercenaryDisplayPackage());
  // Both mercenary types take the same table, so each reference is found under either type. Their
  // type numbers must differ, or this call throws.
  AppendStandardObtainable(pDataBag, "MercenaryIntel", pDataBag.MercenaryDisplayPackage());
  AppendStandardObtainable(pDataBag, "Gear", pDataBag.GearDisplayPackage());
  AppendStandardObtainable(pDataBag, "Junk", pDataBag.GearJunkDisplayPackage());
  AppendStandardObtainable(pDataBag, "Unit", pDataBag.UnitDisplayPackage());
  AppendStandardObtainable(pDataBag, "MarchlessMission", pDataBag.MarchlessMissionDisplayPackage());
  AppendStandardObtainable(pDataBag, "MarchlessGenerator", pDataBag.MarchlessGeneratorDisplayPackage());
  // 2. Generic obtainables; 3. building props; 4. buildings.
  AppendGenericObtainables(pDataBag);
  AppendObtainables(pDataBag.BuildingPropsDisplayPackage(), kBuildingPropType);
  AppendBuildings(pDataBag);
  // 5. The single-table fields.
  bundlePackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.BundleDisplayPackage());
  // These fields are assigned whole, each from one table with its own id space, so the same
  // reference may occur in several of them without a clash.
  gearPropertyPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.GearPropertyDisplayPackage());
  gearSlotPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.GearSlotDisplayPackage());
  objectivePackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.ObjectivesDisplayPackage());
  skillPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.SkillsDisplayPackage());
  // ConditionJSONData puts packages from this same table into its sets, looked up there by
  // reference text; here they are keyed by id.
  conditionPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.ConditionsDisplayPackage());
  boostPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.BoostDisplayPackages());
  techPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.TechDisplayPackage());
  techTreePackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.TechTreeDisplayPackage());
  gachaPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.GachaDisplayPackages());
  achievementPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.AchievementDisplayPackage());
  allianceResearchPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.AllianceResearchDisplayPackage());
  allianceRequestPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.AllianceRequestDisplayPackage());
  // The unit table is used twice: here on its own, and in step 1 under the obtainable type "Unit".
  unitPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.UnitDisplayPackage());
  codexPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.CodexDisplayPackage());
  relicCityPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.RelicCityDisplayPackage());
  realmPackages = Reader::DisplayPackageByFirstColumnAsId(pDataBag.RealmDisplayPackage());
  // 6. The general tables, one id space.
  generalPackages = Reader::DisplayPackageByFirstColumnAsId(std::vector<const CSVData*>{
      &pDataBag.MiscUIDisplay(), &pDataBag.FeedItemUIDisplay(), &pDataBag.ResourcesDisplay(),
      &pDataBag.PlayerVariablesDisplayPackage(), &pDataBag.MarchlessStaticDisplayPackage(),
      &pDataBag.DifficultyDisplayPackage(), &pDataBag.PriviliegesDisplayPackage(), &pDataBag.EffectsDisplayPackage(),
      &pDataBag.ErrorCodesDisplay(), &pDataBag.ProjectilesDisplayPackage(), &pDataBag.CalendarDisplayPackage(),
      &pDataBag.BuildingsMenuButtonsDisplayPackage(), &pDataBag.IndependentMenuButtonsDisplay(),
      &pDataBag.StoreGenericDisplayPackage(), &pDataBag.StoreGenericDisplayPackageInventory(),
      &pDataBag.NPCDisplayPackages(), &pDataBag.TasksDisplayPackage(), &pDataBag.CombatCategoriesDisplayPackages(),
      &pDataBag.ObtainableCollectionDisplayPackage(), &pDataBag.GenericObtainableDisplayPackages(),
      &pDataBag.AllianceRankDisplayPackage()});
  // 7. Groups.
  generalPackageGroups.clear();
  // The groups are written into a map passed in and not returned, which is why it is emptied just
  // before.
  Reader::DisplayPackageGroupsByFirstColumnAsId(pDataBag.StaticTerrainDisplayGroups(), generalPackageGroups);
  // 8. Resources, by their numeric id.
  if (obtainablePackages.find(kResourceType) != obtainablePackages.end()) {
    ThrowRepeatedKey("the obtainable type", "Resource");
  }
  // Collected in a local map and moved in when complete, so a fault in a row leaves no partly
  // filled resource type behind.
  Packages resources;
  const CSVData& ids = pDataBag.ResourceIDs();
  for (int32_t row = 1; row < ids.height(); ++row) {
    if (ids.IsCellEmpty("Id", row)) continue;
    const std::string type = ids.GetCell("Type", row);
    // Two kinds of id meet here: the package is found by the hash of the type name but stored
    // under the number in the "Id" column. A row with Id 3 and Type "Wood" looks up the hash of
    // "Wood" and stores the package under 3.
    auto found = generalPackages.find(CSVToJSONUtil::GetStringHash(type));
    // A missing package is fatal for a resource, while generic obtainables get an empty one and
    // buildings are skipped.
    if (found == generalPackages.end()) {
      throw TableError("Display packages: the resource [" + type + "] of " + ids.DisplayName() + " (line " +
                       std::to_string(row + 1) + ") has no display package in the general tables");
    }
    // Only the numeric id has to be unique; one type listed under two ids simply stores its
    // package twice.
    if (!resources.try_emplace(ids.GetCellAsInt("Id", row), found->second).second) {
      ThrowRepeatedKey("the resource id of", type);
    }
  }
  obtainablePackages.try_emplace(kResourceType, std::move(resources));
}

std::string DisplayPackageJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

// Works from the same storage object as the protobuf output, so both show the same packages.
// Either one is meaningful only after Populate has returned.
std::string DisplayPackageJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
