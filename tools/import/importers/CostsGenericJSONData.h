#pragma once
// CostsGenericJSONData: the import of the named cost lists "CostsGeneric.bytes" (and its JSON
// view "CostsGeneric.json") from CostsGeneric.tsv: one row per obtainable of a list, the rows
// of one "reference" (wherever they stand) forming that list in row order. Rows without a
// reference are skipped; an empty "amount" is 0.
//
// The energy and logistics importers take their cost lists from the same table (GetCostList),
// so a reference they name is a list of this table.
//
// The first failure stops the import (a bad type or subtype, an unreadable amount, a missing
// header), naming the file and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/CostsGenericGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CostsGenericJSONData : public quillon::data::CostsGenericGameDataStorage,
                             public IProtobufGameDataProvider,
                             public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "CostsGeneric.tsv";
  static constexpr std::string_view JSON_FILE = "CostsGeneric.json";
  static constexpr std::string_view PROTO_FILE = "CostsGeneric.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::CostsGenericGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // The obtainables of every row of the reference, in row order. A reference without rows
  // stops with the table reader's missing-cell error.
  static std::vector<quillon::data::Obtainable> GetCostList(CSVDataBag& pDataBag, const std::string& pReference);
};

}  // namespace vyk::import
