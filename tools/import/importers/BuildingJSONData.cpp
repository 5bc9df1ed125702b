/*
 * Joins the building tables into one BuildingData per row of the building table and writes the
 * result as protobuf or JSON. Lookups first indexes shops, production, boosts, costs and gifts;
 * Populate then walks the upgrading table, building each level from its own cells and the matching
 * lookup entries. Bad references found in that walk and in the building name check are collected
 * and raised together before any building is made. The last pass attaches levels, display package
 * and menu buttons to each building. Populate must run before the Serialize methods, which only
 * read the stored fields.
 */
#include "tools/import/importers/BuildingJSONData.h"

#include <initializer_list>
#include <set>

#include "codec/tables/TableCodec.h"
#include "core/SaturatingCast.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

using namespace quillon::data;

// Level tables are keyed by building name, then by level number, so a missing building and a
// missing level are separate misses; Lookups::Find handles both.
template <class V>
using ByLevel = Map<int32_t, V>;
template <class V>
using ByBuilding = Map<std::string, ByLevel<V>>;

// The gifts of one building level, each map keyed by gift tree. A tree without an instant claim
// cost has a cooldown and a condition but no key in instantClaimCosts.
struct Gifts {
  Map<std::string, int32_t> cooldowns;
  Map<std::string, std::optional<std::vector<Obtainable>>> instantClaimCosts;
  Map<std::string, Text> conditions;
};

[[noreturn]] void ThrowRepeat(const CSVData& pTable, const std::string& pWhat, int32_t pRow) {
  throw TableError(pWhat + " is listed twice in " + pTable.DisplayName() + " (line " + std::to_string(pRow + 1) + ")");
}

// What a reference cell should hold: a name of pHeader in pTarget, with the names nearest pValue.
std::string NamesNear(const CSVData& pTarget, std::string_view pHeader, const std::string& pValue) {
  // With two near names the text reads like "a reference of T, nearest: x, y", where T is the
  // table's display name; with none it ends after the table name.
  std::string expected = "a " + std::string(pHeader) + " of " + pTarget.DisplayName();
  const auto nearest = CollectedErrors::NearestNames(pValue, CollectedErrors::NamesOf(pTarget, pHeader));
  for (size_t i = 0; i < nearest.size(); ++i) expected += (i == 0 ? ", nearest: " : ", ") + nearest[i];
  return expected;
}

std::string LevelName(const std::string& pBuilding, int32_t pLevel) {
  return "Building [" + pBuilding + "] level [" + std::to_string(pLevel) + "]";
}

// The rows of a per-level table, each with its building and level.
template <class F>
void ForEachLevelRow(const CSVData& pTable, F&& pVisit) {
  for (int32_t row = 1; row < pTable.height(); ++row) {
    // Rows without a building are skipped before their level is parsed, so a blank spacer row
    // cannot fail on its empty level cell.
    if (pTable.IsCellEmpty(BuildingJSONData::COLUMN_BUILDING_REFERENCE, row)) continue;
    const std::string building = pTable.GetCell(BuildingJSONData::COLUMN_BUILDING_REFERENCE, row);
    const int32_t level = pTable.GetCellAsInt(BuildingJSONData::COLUMN_BUILDING_LEVEL, row);
    pVisit(building, level, row);
  }
}

// Indexes of the per-level tables and the cost lists, all filled by the constructor. Faults found
// here throw at once, so a constructed object is complete. Populate keeps it const and copies what
// it needs out of it.
class Lookups {
 public:
  explicit Lookups(CSVDataBag& pBag) : bag(pBag) {
    GetShopsByLevel();
    GetProductionByBuilding();
    GetBoostsByLevelByName();
    GetCostsByName();
    // Has to come after GetCostsByName, because gift rows resolve their instant claim cost in
    // `costs`. Run earlier, it would find that map empty and reject each row that names a cost.
    PopulateAllGiftingData();
  }

  // Returns a pointer into the lookup, or null when the building or the level has no entry. It
  // uses find rather than operator[], so asking for a missing level does not create one. The
  // pointer lives only as long as the lookup does.
  template <class V>
  static const V* Find(const ByBuilding<V>& pLookup, const std::string& pBuilding, int32_t pLevel) {
    auto building = pLookup.find(pBuilding);
    if (building == pLookup.end()) return nullptr;
    auto level = building->second.find(pLevel);
    return level == building->second.end() ? nullptr : &level->second;
  }

  ByBuilding<std::string> shops;
  ByBuilding<std::vector<BoostableObtainable>> production;
  ByBuilding<std::vector<Boost>> boosts;
  Map<std::string, std::vector<Obtainable>> costs;
  ByBuilding<Gifts> gifts;

 private:
  void GetShopsByLevel() {
    const CSVData& table = bag.BuildingsShop();
    const CSVData& shopTable = bag.Shops();
    ForEachLevelRow(table, [&](const std::string& pBuilding, int32_t pLevel, int32_t pRow) {
      const std::string shop = table.GetCell(BuildingJSONData::COLUMN_SHOP_REF, pRow);
      shopTable.CellExistsUnderHeader("reference", shop, true);
      // A level has a single shop: try_emplace keeps the first value and reports the second, which
      // then stops the import instead of being dropped silently.
      if (!shops[pBuilding].try_emplace(pLevel, shop).second) ThrowRepeat(table, LevelName(pBuilding, pLevel), pRow);
    });
  }
  void GetProductionByBuilding() {
    const CSVData& table = bag.BuildingsProduction();
    ForEachLevelRow(table, [&](const std::string& pBuilding, int32_t pLevel, int32_t pRow) {
      const std::string type = table.GetCell(BuildingJSONData::COLUMN_TYPE, pRow);
      const std::string subType = table.GetCell(BuildingJSONData::COLUMN_SUBTYPE, pRow);
      const float perHour = table.GetCellAsPercent(BuildingJSONData::COLUMN_GENERATED, pRow);
      // The amount is a whole number, so the fraction is cut off: 12.9 per hour becomes 12 and 0.5
      // becomes 0.
      auto amount = CSVToJSONUtil::MakeBoostable<BoostableLong>(
          library::SaturatingCast<int64_t>(perHour),
          CSVToJSONUtil::GetOptionalBoostIds(table, BuildingJSONData::BOOSTS_GENERATED, pRow, bag));
      // Rows of the same building and level append, so one level can produce several things. The
      // lambda moves `amount` out and therefore must run no more than once per row.
      production[pBuilding][pLevel].push_back(CSVToJSONUtil::AtObtainableCells(
          table, pRow, BuildingJSONData::COLUMN_TYPE, BuildingJSONData::COLUMN_SUBTYPE,
          [&] { return bag.GenerateObtainable(type, subType, std::move(amount)); }));
    });
  }
  void GetBoostsByLevelByName() {
    const CSVData& table = bag.BuildingsBoosts();
    ForEachLevelRow(table, [&](const std::string& pBuilding, int32_t pLevel, int32_t pRow) {
      Boost boost;
      // The record keeps the hash of the boost's name, not the name. Rows of one level append here
      // too, so a boost listed twice stays as two entries.
      boost.id = CSVToJSONUtil::GetStringHash(table.GetCell(BuildingJSONData::COLUMN_BOOST, pRow));
      boost.additive = table.GetCellAsLong(BuildingJSONData::COLUMN_ADDITIVE, pRow);
      boost.percent = table.GetCellAsPercent(BuildingJSONData::COLUMN_PERCENT, pRow);
      boosts[pBuilding][pLevel].push_back(boost);
    });
  }
  void GetCostsByName() {
    const CSVData& table = bag.BuildingsCosts();
    for (int32_t row = 1; row < table.height(); ++row) {
      if (table.IsCellEmpty(BuildingJSONData::COLUMN_REFERENCE, row)) continue;
      // The list is created before any triple is read, so a reference without triples is still a
      // known, empty cost. A later lookup finds it and treats it as free rather than as a bad
      // reference.
      auto& list = costs[table.GetCell(BuildingJSONData::COLUMN_REFERENCE, row)];
      // Triples are numbered from 1 and reading ends at the first gap: if type1 and type3 are
      // filled but type2 is empty, only the first triple is taken.
      for (int32_t n = 1;; ++n) {
        const std::vector<std::string> headers = {std::string(BuildingJSONData::COLUMN_TYPE) + std::to_string(n),
                                                  std::string(BuildingJSONData::COLUMN_SUBTYPE) + std::to_string(n),
                                                  std::string(BuildingJSONData::COLUMN_AMOUNT) + std::to_string(n)};
        if (!CSVToJSONUtil::HasValuesUnderHeaders(table, headers, row)) break;
        list.push_back(CSVToJSONUtil::GenerateObtainableOfRow(bag, table, row, headers[0], headers[1], headers[2]));
      }
    }
  }
  void PopulateAllGiftingData() {
    const CSVData& table = bag.BuildingsGift();
    const CSVData& conditions = bag.Conditions();
    ForEachLevelRow(table, [&](const std::string& pBuilding, int32_t pLevel, int32_t pRow) {
      const std::string tree = table.GetCell(BuildingJSONData::COLUMN_GIFTTREE, pRow);
      const std::string instantClaimCost = table.GetCell(BuildingJSONData::COLUMN_INSTANT_CLAIM_COST, pRow);
      const int32_t cooldown = table.GetCellAsTimeInSeconds(BuildingJSONData::COLUMN_COOLDOWN, pRow);
      const std::string condition = table.GetCell(BuildingJSONData::COLUMN_CONDITION, pRow);
      // Unlike in the upgrading table, an empty condition is not exempt here; it is looked up like
      // any other name.
      if (!conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
        throw table.Fault(BuildingJSONData::COLUMN_CONDITION, pRow,
                          "Building " + pBuilding + " Gift Data [" + tree + "] Error. Invalid <b>Condition</b> data: [" +
                              condition + "] does not exist",
                          NamesNear(conditions, ConditionJSONData::COLUMN_REFERENCE, condition));
      }
      Gifts& levelGifts = gifts[pBuilding][pLevel];
      if (!instantClaimCost.empty()) {
        auto cost = costs.find(instantClaimCost);
        if (cost == costs.end()) {
          throw table.Fault(BuildingJSONData::COLUMN_INSTANT_CLAIM_COST, pRow,
                            "[" + tree + "] has a bad Gift Instant Claim Cooldown Cost Reference [" + instantClaimCost +
                                "] for building: [" + pBuilding + "]",
                            NamesNear(bag.BuildingsCosts(), BuildingJSONData::COLUMN_REFERENCE, instantClaimCost));
        }
        // The cost list is copied, so later code needs no further lookup by cost reference. An
        // empty cell adds no key at all, which differs from a key with an empty list.
        levelGifts.instantClaimCosts.try_emplace(tree, cost->second);
      }
      // This insert is the repeat check for all three maps. Each row adds a cooldown, whereas the
      // instant claim cost is optional and its own insert would miss a repeated tree without one.
      if (!levelGifts.cooldowns.try_emplace(tree, cooldown).second) {
        ThrowRepeat(table, LevelName(pBuilding, pLevel) + " gift [" + tree + "]", pRow);
      }
      levelGifts.conditions.try_emplace(tree, condition);
    });
  }

  CSVDataBag& bag;
};

// Every prop reference of the props' display package table, in row order and with repeats.
std::vector<std::string> GenerateProps(CSVDataBag& pDataBag) {
  std::vector<std::string> props;
  const CSVData& propTable = pDataBag.BuildingPropsDisplayPackage();
  for (int32_t row = 1; row < propTable.height(); ++row) {
    if (!propTable.IsCellEmpty(BuildingJSONData::COLUMN_REFERENCE_PROP, row)) {
      props.push_back(propTable.GetCell(BuildingJSONData::COLUMN_REFERENCE_PROP, row));
    }
  }
  return props;
}

// The single level given to buildings that have no level rows. Its optional lists and maps are set
// but empty, matching what Populate stores for a level without costs, boosts, gifts or production,
// so both kinds of level have the same shape.
BuildingLevelData DefaultLevel() {
  BuildingLevelData level;
  level.LevelID = 1;
  BuildingUpgradeRequirement requirement;
  requirement.costs.emplace();
  requirement.premiumCosts.emplace();
  level.RequirementToUpgrade = std::move(requirement);
  level.boosts.emplace();
  level.cooldownByGiftTree.emplace();
  level.instantClaimCooldownCostsByGiftTree.emplace();
  level.destructionCosts.emplace();
  level.producedPerHour.emplace();
  level.giftConditionByGiftTree.emplace();
  return level;
}

}  // namespace

std::vector<std::string> BuildingJSONData::RelevantImportedData() const {
  return {std::string(BUILDING_INFO_SOURCE),     std::string(BUILDING_GIFTS),
          std::string(BUILDING_PRODUCTION),      std::string(BUILDING_MANUFACTURING),
          std::string(BUILDING_UPGRADING),       std::string(BUILDING_BOOSTS),
          std::string(BUILDING_COSTS),           std::string(BUILDING_DISPLAY_PACKAGE),
          std::string(BUILDING_MENU_BUTTONS),    std::string(BUILDING_MENU_BUTTONS_DISPLAY_PACKAGE),
          std::string(PROPS_DISPLAY_PACKAGE)};
}

// Order matters: the lookups come first, then the levels, then the collected errors are raised,
// and only then are buildings made. `buildings` is appended to while `props` is replaced, so
// Populate fits one call per object; a second would list the buildings twice.
void BuildingJSONData::Populate(CSVDataBag& pDataBag) {
  CSVToJSONUtil::CSVDebugTimer timer("BuildingJSONData");
  const CSVData& info = pDataBag.BuildingsInfo();
  props = GenerateProps(pDataBag);
  auto& conditionTypes = codeRequired["Conditions"];

  // The level tables.
  const Lookups lookups(pDataBag);
  const CSVData& upgrading = pDataBag.BuildingsUpgrading();
  const CSVData& conditions = pDataBag.Conditions();
  // Collects bad references so that one run can report many of them. Faults thrown directly, such
  // as a repeated level, do not wait for it.
  CollectedErrors errors;
  Map<std::string, Map<int32_t, std::optional<BuildingLevelData>>> levelsByBuilding;
  ForEachLevelRow(upgrading, [&](const std::string& pBuilding, int32_t pLevel, int32_t pRow) {
    const std::string condition = upgrading.GetCell(COLUMN_CONDITION, pRow);
    if (!condition.empty()) {
      if (conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
        // A condition reference names a set, which may span several rows; the type of each row is
        // recorded as required.
        for (int32_t conditionRow : conditions.GetAllRowsOf(ConditionJSONData::COLUMN_REFERENCE, condition)) {
          conditionTypes.Add(conditions.GetCell(ConditionJSONData::COLUMN_TYPE, conditionRow));
        }
      } else {
        errors.Add("Building [" + pBuilding + "] has a bad Condition reference: [" + condition + "]", upgrading,
                   COLUMN_CONDITION, pRow, NamesNear(conditions, ConditionJSONData::COLUMN_REFERENCE, condition));
      }
    }
    BuildingLevelData level;
    level.LevelID = pLevel;
    level.Power = upgrading.GetCellAsInt(COLUMN_POWER, pRow);
    // The game sums the levels' power into the player's: a negative one takes power away.
    if (level.Power < 0) {
      // The fault is built only for its text, which names the cell, and is not thrown. The import
      // goes on and keeps the negative power.
      ImportLog::Warning(upgrading.Fault(COLUMN_POWER, pRow, "a negative power takes power away", "0 or more").what());
    }
    BuildingUpgradeRequirement requirement;
    requirement.Duration = upgrading.GetCellAsTimeInSeconds(COLUMN_TIME, pRow);
    requirement.Condition = condition.empty() ? Text() : Text(condition);
    const auto costList = [&](std::string_view pHeader, std::string_view pKind) {
      const std::string reference = upgrading.GetCell(pHeader, pRow);
      if (reference.empty()) return std::vector<Obtainable>();
      auto found = lookups.costs.find(reference);
      if (found != lookups.costs.end()) return found->second;
      errors.Add("Building [" + pBuilding + "] has a bad " + std::string(pKind) + " reference: [" + reference + "]",
                 upgrading, pHeader, pRow, NamesNear(pDataBag.BuildingsCosts(), COLUMN_REFERENCE, reference));
      return std::vector<Obtainable>();
    };
    requirement.costs = costList(COLUMN_COST, "Cost");
    requirement.premiumCosts = costList(COLUMN_PREMIUMCOST, "Premium Cost");
    level.DestructionSeconds = upgrading.GetCellAsTimeInSeconds(COLUMN_DESTROYTIME, pRow);
    level.destructionCosts = costList(COLUMN_DESTROYCOST, "Destroy Cost");
    const Gifts* gifts = Lookups::Find(lookups.gifts, pBuilding, pLevel);
    // A level without gift rows gets empty maps, not unset optionals. Production and boosts below
    // follow the same rule.
    level.cooldownByGiftTree = gifts ? gifts->cooldowns : Map<std::string, int32_t>{};
    level.instantClaimCooldownCostsByGiftTree =
        gifts ? gifts->instantClaimCosts : Map<std::string, std::optional<std::vector<Obtainable>>>{};
    level.giftConditionByGiftTree = gifts ? gifts->conditions : Map<std::string, Text>{};
    const auto* production = Lookups::Find(lookups.production, pBuilding, pLevel);
    level.producedPerHour = production ? *production : std::vector<BoostableObtainable>{};
    const auto* shop = Lookups::Find(lookups.shops, pBuilding, pLevel);
    // The shop is the exception: without a row the manufacturing reference is left at its default.
    if (shop) level.ManufacturingReference = *shop;
    const auto* boosts = Lookups::Find(lookups.boosts, pBuilding, pLevel);
    level.boosts = boosts ? *boosts : std::vector<Boost>{};
    level.RequirementToUpgrade = std::move(requirement);
    // `level` is moved into the map, so it must be complete by now. A second row for the same
    // building and level throws at once.
    if (!levelsByBuilding[pBuilding].try_emplace(pLevel, std::move(level)).second) {
      ThrowRepeat(upgrading, LevelName(pBuilding, pLevel), pRow);
    }
  });
  // Every per-level row names a building of the building table: a typo would lose its level.
  const auto known = CollectedErrors::NamesOf(info, COLUMN_BUILDING_INFO_REF);
  // The check runs one way only: a level row with an unknown building is an error, while a
  // building without level rows is accepted and gets the default level below.
  const std::initializer_list<const CSVData*> levelTables = {&upgrading, &pDataBag.BuildingsProduction(),
                                                             &pDataBag.BuildingsBoosts(), &pDataBag.BuildingsGift(),
                                                             &pDataBag.BuildingsShop()};
  for (const CSVData* table : levelTables) {
    if (table->height() == 0) continue;
    for (int32_t row = 1; row < table->height(); ++row) {
      const std::string building = table->GetCell(COLUMN_BUILDING_REFERENCE, row);
      if (!building.empty() && !known.contains(building)) {
        errors.AddUnknownReference(*table, COLUMN_BUILDING_REFERENCE, row, info, known);
      }
    }
  }
  // From here on the upgrade conditions, cost references and building names of the level tables
  // have been checked. A bad cost and a bad condition on different rows are both logged before
  // this single throw.
  errors.ThrowIfAny("Building JSON did not parse. Please see above errors");

  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.BuildingsDisplayPackage());
  Map<std::string, Map<std::string, std::optional<std::vector<std::string>>>> menuButtons;
  const CSVData& buttons = pDataBag.BuildingsMenuButtons();
  for (int32_t row = 1; row < buttons.height(); ++row) {
    auto& states = menuButtons[buttons.GetCell("BuildingReference", row)];
    // Button lists differ from level rows here: a repeated state is no error, and the later row
    // wins.
    states.insert_or_assign(buttons.GetCell("BuildingState", row), buttons.GetColumnPairListKeys("ButtonReference", row));
  }
  Map<int32_t, std::optional<BuildingLevelData>> defaultLevels;
  // The key must equal the LevelID set in DefaultLevel, which is 1, just as levels read from the
  // table are stored under their own LevelID.
  defaultLevels.try_emplace(1, DefaultLevel());

  for (int32_t row = 1; row < info.height(); ++row) {
    if (info.IsCellEmpty(COLUMN_BUILDING_INFO_REF, row)) continue;
    BuildingData building;
    // UNLIMITED_QUANTITY is the largest int32_t value, so adding to such a quantity in 32 bits
    // would overflow.
    building.Quantity = info.GetCellAsBool("#", row, "Single", "multiple") ? 1 : UNLIMITED_QUANTITY;
    const std::string reference = info.GetCell(COLUMN_BUILDING_INFO_REF, row);
    building.Moveable = info.GetCellAsBool("moveable", row, "true", "false");
    building.SlotType = CSVToJSONUtil::GetStringHash(info.GetCell(COLUMN_BUILDING_SLOT_TYPE, row));
    // The building's identity in the record is the hash of its reference; DebugName keeps the
    // readable text beside it.
    building.Type = CSVToJSONUtil::GetStringHash(reference);
    building.DebugName = reference;
    auto package = packages.find(reference);
    // A building's own package wins, then the shared "Default" row. A missing "Default" row fails
    // the import only when some building needs it.
    if (package == packages.end()) package = packages.find("Default");
    if (package == packages.end()) {
      throw TableError("Building [" + reference + "] has no display package and " +
                       pDataBag.BuildingsDisplayPackage().DisplayName() + " has no \"Default\" row");
    }
    building.DisplayPackage = package->second;
    auto levels = levelsByBuilding.find(reference);
    if (levels != levelsByBuilding.end()) {
      // The levels are copied, not moved, so the map stays intact for a further info row with the
      // same reference.
      building.dataByLevel = levels->second;
    } else {
      ImportLog::Warning("Building [" + reference + "] has no level data. Is this intentional?");
      building.dataByLevel = defaultLevels;
    }
    auto states = menuButtons.find(reference);
    // Without menu button rows the field keeps its default instead of getting an empty map.
    if (states != menuButtons.end()) building.StatefulDisplayReferences = states->second;
    buildings.push_back(std::move(building));
  }
  timer.Stop();
}

// Builds a fresh copy holding only `buildings` and `props`; `codeRequired` is left out and so
// never enters the protobuf file.
BuildingDataStorage BuildingJSONData::GetProtobufSerializableObject() const {
  BuildingDataStorage storage;
  storage.buildings = buildings;
  storage.props = props;
  return storage;
}

std::string BuildingJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string BuildingJSONData::SerializeJson() const {
  JsonView::Json json = JsonView::Of(GetProtobufSerializableObject());
  // Added to the JSON tree after the storage is converted, since the storage record does not carry
  // it.
  json["codeRequired"] = ConditionJSONData::ToJson(codeRequired);
  return JsonView::Text(json);
}

}  // namespace vyk::import
