#pragma once
// GachaJSONData: the import of the paid random draws "Gacha.bytes" (and its JSON view
// "Gacha.json") from Gacha.tsv, one draw per row with a "reference" (unique), by reference in
// row order:
//
//   rewardTree              the probability tree drawn from (Probability_Trees.tsv)
//   modifierType            empty: None; otherwise a GachaModifierType member
//   modifierValue           for Percentage a percentage ("25%" gives 0.25); ignored for None
//   guaranteedRewardTree    a tree reference, not checked
//   costType<n>, costSubType<n>, costAmount<n>
//                           the cost of one draw, n = 1, 2, ... up to the first empty type
//
// Failures: a bad reward tree, and a Percentage modifier value that is not a percentage, are
// logged with their cell; after the last row the import fails once. A repeated reference, a
// bad modifier type or obtainable, an unreadable amount and a missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/GachaDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class GachaJSONData : public quillon::data::GachaDataStorage, public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Gacha.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "GachaDisplayPackages.tsv";
  static constexpr std::string_view JSON_FILE = "Gacha.json";
  static constexpr std::string_view PROTO_FILE = "Gacha.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_REWARDTREE = "rewardTree";
  static constexpr std::string_view COLUMN_MODIFIERTYPE = "modifierType";
  static constexpr std::string_view COLUMN_MODIFIERVALUE = "modifierValue";
  static constexpr std::string_view COLUMN_GUARANTEEDREWARD = "guaranteedRewardTree";
  static constexpr std::string_view COLUMN_COSTTYPE = "costType";
  static constexpr std::string_view COLUMN_COSTSUBTYPE = "costSubType";
  static constexpr std::string_view COLUMN_COSTAMOUNT = "costAmount";

  GachaJSONData() = default;
  explicit GachaJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::GachaDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
