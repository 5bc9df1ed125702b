#pragma once
// EnergyJSONData: the import of the energies "Energy.bytes" (and its JSON view "Energy.json")
// from Energy.tsv, one energy per row with a "reference" (unique), by the reference's id in
// row order: the calendar whose ticks refill it ("calendar", a reference of Calendar.tsv), its
// "limit" and "restoredPerTick" with their optional boost groups ("limitBoosts",
// "restoredPerTickBoosts"), the obtainable it is ("obtainableType", "obtainableSubType") and
// its premium refill cost ("premiumCostReference", a list of CostsGeneric.tsv).
//
// Failures: a bad calendar or premium cost reference is logged with its cell (a row with a bad
// premium cost adds no energy), then the import fails once; a repeated reference, a bad
// obtainable or boost group, an unreadable number or a missing header stops at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/EnergyGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class EnergyJSONData : public quillon::data::EnergyGameDataStorage,
                       public IProtobufGameDataProvider,
                       public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Energy.tsv";
  static constexpr std::string_view JSON_FILE = "Energy.json";
  static constexpr std::string_view PROTO_FILE = "Energy.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_CALENDAR = "calendar";
  static constexpr std::string_view COLUMN_LIMIT = "limit";
  static constexpr std::string_view BOOST_LIMIT = "limitBoosts";
  static constexpr std::string_view COLUMN_OBTAINABLE_TYPE = "obtainableType";
  static constexpr std::string_view COLUMN_OBTAINABLE_SUBTYPE = "obtainableSubType";
  static constexpr std::string_view COLUMN_PREMIUMCOST_REFERENCE = "premiumCostReference";
  static constexpr std::string_view COLUMN_ENERGY_PER_TICK = "restoredPerTick";
  static constexpr std::string_view BOOST_ENERGY_PER_TICK = "restoredPerTickBoosts";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::EnergyGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
