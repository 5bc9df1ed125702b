#pragma once
// CSVDataBag: the registry of the design tables of one import run, and the obtainable
// builders that turn a (type word, subtype, amount) triple of a table into a game data record.
//
// Guarantees:
//   - A table is loaded on its first request (by exact file name, as requested) and the same
//     table is handed to every later caller for the rest of the run. Below a data folder, a
//     table a world may lack (VYK_CSV_OPTIONAL_SOURCES) and not found is empty and named by
//     AbsentTables; any other table not found fails its first request with FormatError naming
//     the file and the folder. A registry without a data folder gives an empty table for a
//     name it does not hold (its first header look-up stops).
//   - One accessor per named source (CSVSources.h): `Conditions()` is "Conditions.tsv".
//   - The obtainable builders check the subtype against the table of its type word before
//     anything else, then resolve the type id (Global_Types.tsv, else the hash of a generic
//     type of Generic_Obtainable.tsv) and the subtype id (a resource's Id from ResourceIDs.tsv,
//     the hash of the subtype for every other type). Their failures are TableErrors.
//
// Single-threaded: importers run one after another on one registry.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/CSVSources.h"

namespace vyk::import {

class CSVDataBag {
 public:
  // pDataFolder holds the "TSVs" folder; empty for a registry of added tables only.
  explicit CSVDataBag(std::string pDataFolder = {}) : dataFolder(std::move(pDataFolder)) {}

  // The table of that file name, loaded on the first request.
  CSVData& GetCSVData(const std::string& pFileName);
  // Puts a table in place of the file of that name (tests, tables made in memory).
  void Add(const std::string& pFileName, CSVData pData);
  // Whether the table was requested or added.
  bool Holds(const std::string& pFileName) const { return csvDataMap.contains(pFileName); }
  const std::string& DataFolder() const { return dataFolder; }
  // The tables a world may lack that were requested and not found, in the order asked for.
  const std::vector<std::string>& AbsentTables() const { return absentTables; }

#define VYK_CSV_SOURCE_ACCESSOR(PROPERTY, FILE) \
  CSVData& PROPERTY() { return GetCSVData(FILE); }
  VYK_CSV_SOURCES(VYK_CSV_SOURCE_ACCESSOR)
#undef VYK_CSV_SOURCE_ACCESSOR

  quillon::data::Obtainable GenerateObtainable(const std::string& pType, const std::string& pSubType, int64_t pAmount);
  // The record keeps the very amount object given.
  quillon::data::BoostableObtainable GenerateObtainable(const std::string& pType, const std::string& pSubType,
                                                        std::shared_ptr<quillon::data::BoostableLong> pAmount);
  quillon::data::RelativeObtainable GenerateRelativeObtainable(const std::string& pType, const std::string& pSubType,
                                                               float pMultiplier);
  void ValidateObtainable(const std::string& pType, const std::string& pSubType);
  int32_t GetGlobalTypeFromName(const std::string& pName);
  // The id of a subtype reference: for "Resource" the Id of the first row of ResourceIDs.tsv
  // whose Type is the reference, for every other type the reference's hash.
  int32_t GetIdFromReference(const std::string& pType, const std::string& pRef);

 private:
  // The checked (type id, subtype id) of a pair.
  std::pair<int32_t, int32_t> ResolveObtainable(const std::string& pType, const std::string& pSubType);

  std::string dataFolder;
  std::vector<std::string> absentTables;
  std::map<std::string, std::unique_ptr<CSVData>, std::less<>> csvDataMap;
  std::optional<std::map<std::string, int32_t, std::less<>>> globalTypeByName;
};

}  // namespace vyk::import
