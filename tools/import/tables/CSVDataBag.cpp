/*
 * Loads design tables on demand and turns type word and subtype pairs into the numeric ids of game
 * data records. Table requests meet in GetCSVData, which keeps what it loaded in csvDataMap; the
 * checks and id look-ups fetch their tables through it. The builders go through ResolveObtainable,
 * which validates the pair, then finds the type id, then the subtype id, and they add the amount
 * or multiplier themselves. The type ids are collected once into globalTypeByName and not rebuilt,
 * so a replacement for either table behind them has to be added before the first type look-up.
 */
#include "tools/import/tables/CSVDataBag.h"

#include <array>
#include <filesystem>
#include <set>
#include <tuple>
#include <utility>

#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {

namespace {

// Ties a type word to the accessor of its table and to the column that lists its subtypes. The
// accessor is a member pointer, so a table is loaded only when its type word is checked.
struct OwnTable {
  std::string_view type;
  CSVData& (CSVDataBag::*source)();
  std::string_view column;
};

// The type words whose subtypes are entries of a table of their own.
const std::array<OwnTable, 10>& OwnTables() {
  // Header spelling is kept per table, hence both "Reference" and "reference". The array size must
  // follow the entries: a larger one would add an entry with an empty type and a null source,
  // which an empty type word would match.
  static const std::array<OwnTable, 10> tables{{
      {"InventoryItem", &CSVDataBag::Items, "Reference"},
      {"Mercenary", &CSVDataBag::MercenaryDefinitions, "Reference"},
      {"MercenaryIntel", &CSVDataBag::MercenaryDefinitions, "Reference"},
      {"Gear", &CSVDataBag::GearDefinitions, "Reference"},
      {"Junk", &CSVDataBag::GearJunk, "Reference"},
      {"Resource", &CSVDataBag::ResourceIDs, "Type"},
      {"Unit", &CSVDataBag::Unit, "Reference"},
      {"MarchlessGenerator", &CSVDataBag::MarchlessGenerators, "reference"},
      {"MarchlessMission", &CSVDataBag::MarchlessMissions, "reference"},
      {"BuildingProp", &CSVDataBag::BuildingPropsDisplayPackage, "Reference"},
  }};
  return tables;
}

}  // namespace

CSVData& CSVDataBag::GetCSVData(const std::string& pFileName) {
  auto found = csvDataMap.find(pFileName);
  if (found != csvDataMap.end()) return *found->second;
  auto table = std::make_unique<CSVData>();
  table->LoadByName(pFileName, dataFolder);
  // A name that cannot name a file ("/Todo") is always an empty table.
  if (!dataFolder.empty() && !table->FileName() && !pFileName.starts_with('/')) {
    static const std::set<std::string, std::less<>> optional{VYK_CSV_OPTIONAL_SOURCES};
    std::string name = pFileName;
    CSVData::CheckFileExtension(name, ".tsv");
    // The name is tried both as requested and after the extension check. The throw comes before
    // the table is stored, so a later request for the same name tries the load again.
    if (!optional.contains(pFileName) && !optional.contains(name)) {
      throw MissingTableError("no design table \"" + name + "\" in any folder below " +
                        (std::filesystem::path(dataFolder) / CSVData::FolderName).string() +
                        " (the import needs it)");
    }
    absentTables.push_back(name);
  }
  // The map holds the table through a unique_ptr, so references handed out earlier stay valid
  // while other tables are loaded.
  return *csvDataMap.try_emplace(pFileName, std::move(table)).first->second;
}

void CSVDataBag::Add(const std::string& pFileName, CSVData pData) {
  // Replacing an entry destroys the table held under that name, so references to the old one must
  // not be used afterwards.
  csvDataMap[pFileName] = std::make_unique<CSVData>(std::move(pData));
}

void CSVDataBag::ValidateObtainable(const std::string& pType, const std::string& pSubType) {
  for (const OwnTable& own : OwnTables()) {
    if (own.type != pType) continue;
    if (!(this->*own.source)().CellExistsUnderHeader(own.column, pSubType, false)) {
      // The flag says which cell is wrong, true for the subtype and false for the type word;
      // AtObtainableCells picks the cell to name by it.
      throw ObtainableError(true, "Bad Obtainable " + pType + " Data. Item [" + pSubType + "] does not exist",
                            "a " + std::string(own.column) + " of " + (this->*own.source)().DisplayName());
    }
    // A type word with a table of its own is settled here, and the generic table is not consulted
    // for it.
    return;
  }
  CSVData& generic = GenericObtainables();
  if (!generic.CellExistsUnderHeader("Type", pType, false)) {
    throw ObtainableError(false, "No idea what the Obtainable Type is: [" + pType + "]",
                          "a type word with a table of its own or a Type of " + generic.DisplayName());
  }
  if (!generic.CellExistsUnderHeader("SubType", pSubType, false)) {
    // The type word is known: the subtype is the cell to mend.
    throw ObtainableError(true, "No idea what the Obtainable Type is: [" + pType + "]",
                          "a SubType of " + generic.DisplayName());
  }
}

int32_t CSVDataBag::GetGlobalTypeFromName(const std::string& pName) {
  if (!globalTypeByName) {
    // Filled as a local and moved into the member at the end, so a throw halfway leaves the cache
    // unset instead of partly filled.
    std::map<std::string, int32_t, std::less<>> types;
    CSVData& set = GlobalTypes();
    for (int32_t row = 1; row < set.height(); ++row) {
      const std::string type = set.GetCell("Type", row);
      if (!types.try_emplace(type, set.GetCellAsInt("Id", row)).second) {
        throw TableError("Global type [" + type + "] is listed twice in " + set.DisplayName() + " (line " +
                         std::to_string(row + 1) + ")");
      }
    }
    CSVData& generic = GenericObtainables();
    for (int32_t row = 1; row < generic.height(); ++row) {
      const std::string type = generic.GetCell("Type", row);
      // Ids from Global_Types.tsv win over hashes, and a type repeated over several generic rows
      // is entered once.
      if (type.empty() || types.contains(type)) continue;
      types.try_emplace(type, CSVToJSONUtil::GetStringHash(type));
    }
    globalTypeByName = std::move(types);
  }
  auto found = globalTypeByName->find(pName);
  // Passing ValidateObtainable is not enough to get here with a known name: "Gear" is checked
  // against its own table, yet still needs an entry in one of the two tables read above.
  if (found == globalTypeByName->end()) {
    throw ObtainableError(false,
                          "CSVDataBag was requested a GlobalTypeFromName with a bad name, type does not exist: [" +
                              pName + "]",
                          "a Type of " + GlobalTypes().DisplayName() + " or " + GenericObtainables().DisplayName());
  }
  return found->second;
}

int32_t CSVDataBag::GetIdFromReference(const std::string& pType, const std::string& pSubType) {
  if (pType == "Resource") {
    CSVData& resources = ResourceIDs();
    return resources.GetCellAsInt("Id", resources.GetFirstRowOf("Type", pSubType));
  }
  // The hash is computed from the text alone, so this branch does not notice an unknown subtype;
  // ResolveObtainable validates the pair first for that reason.
  return CSVToJSONUtil::GetStringHash(pSubType);
}

std::pair<int32_t, int32_t> CSVDataBag::ResolveObtainable(const std::string& pType, const std::string& pSubType) {
  ValidateObtainable(pType, pSubType);
  const int32_t type = GetGlobalTypeFromName(pType);
  return {type, GetIdFromReference(pType, pSubType)};
}

quillon::data::Obtainable CSVDataBag::GenerateObtainable(const std::string& pType, const std::string& pSubType,
                                                         int64_t pAmount) {
  quillon::data::Obtainable obtainable;
  std::tie(obtainable.Type, obtainable.SubType) = ResolveObtainable(pType, pSubType);
  obtainable.Amount = pAmount;
  return obtainable;
}

quillon::data::BoostableObtainable CSVDataBag::GenerateObtainable(const std::string& pType,
                                                                  const std::string& pSubType,
                                                                  std::shared_ptr<quillon::data::BoostableLong> pAmount) {
  // The numeric amount selects the other overload, which does the checks and gives the ids. A null
  // pAmount counts as 0 here only, and the record then keeps the null pointer.
  const quillon::data::Obtainable plain = GenerateObtainable(pType, pSubType, pAmount ? pAmount->Value : 0);
  quillon::data::BoostableObtainable obtainable;
  obtainable.Type = plain.Type;
  obtainable.SubType = plain.SubType;
  obtainable.Amount = std::move(pAmount);
  return obtainable;
}

quillon::data::RelativeObtainable CSVDataBag::GenerateRelativeObtainable(const std::string& pType,
                                                                         const std::string& pSubType,
                                                                         float pMultiplier) {
  quillon::data::RelativeObtainable obtainable;
  std::tie(obtainable.Type, obtainable.SubType) = ResolveObtainable(pType, pSubType);
  obtainable.Multiplier = pMultiplier;
  return obtainable;
}

}  // namespace vyk::import
