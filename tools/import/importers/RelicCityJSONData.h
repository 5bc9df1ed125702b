#pragma once
// RelicCityJSONData: the import of the relic city table "RelicCity.bytes" (and its JSON view
// "RelicCity.json"): the relic cities by the id of their reference, the named boost sets of
// their rewards (player and alliance boosts apart) and the named gift sets (per gift tree: the
// cooldown, the instant-claim cost and the condition).
//
//   RelicCity.tsv           Reference, Calendar (Calendar.tsv), AttackCondition (optional,
//                           Conditions.tsv), OwnershipSafePeriod (a duration, kept in ms),
//                           GenerationTree (Probability_Trees.tsv)
//   RelicCity_Boosts.tsv    Reference, Boost, Additive, Percent, Type ("Player" or "Alliance")
//   RelicCity_Gifts.tsv     Reference, ProbabilityTree (Probability_Trees.tsv), CooldownTime,
//                           InstantClaimCost (a list of CostsGeneric.tsv), Condition (optional)
//
// Failures: unknown calendars, conditions and trees and boost types other than the two words
// are logged with their cell; after the gifts the import fails once. A repeated city id or
// gift tree of one gift set, an unknown instant-claim cost, a bad obtainable, an unreadable cell
// and a missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/RelicCityGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class RelicCityJSONData : public quillon::data::RelicCityGameDataStorage,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "RelicCity.tsv";
  static constexpr std::string_view BOOST_SOURCE = "RelicCity_Boosts.tsv";
  static constexpr std::string_view GIFT_SOURCE = "RelicCity_Gifts.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "RelicCity_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "RelicCity.json";
  static constexpr std::string_view PROTO_FILE = "RelicCity.bytes";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(BOOST_SOURCE), std::string(GIFT_SOURCE),
            std::string(DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::RelicCityGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
