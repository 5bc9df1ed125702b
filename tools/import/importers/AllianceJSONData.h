#pragma once
// AllianceJSONData: the import of the alliance table "AllianceData.bytes" (and its JSON view
// "AllianceData.json"): banners and rank name styles, alliance variables by name, researches
// by the id of their reference with their levels, the research costs members pay by cost id
// then player level, request buckets by id and the request obtainables by id then level.
//
//   AllianceBanner.tsv               ID, ImageName
//   AllianceRankNames.tsv            StyleID, StyleName, StyleTextID, Rank5 .. Rank1
//   AllianceVariables.tsv            Variable, Value, Boosts (a boost group; whose: "Alliance")
//   AllianceResearchCosts.tsv        Reference, PlayerLevel, PointContribution(+Boosts; "Player"),
//                                    Type, SubType, Amount
//   AllianceResearchLevelData.tsv    AllianceResearchReference, Level, PointsRequired(+Boosts;
//                                    "Alliance"), CostReference1, 2, ... (up to the first empty)
//   AllianceResearchBoosts.tsv       AllianceResearchReference, Level, Type ("Player" or
//                                    "Alliance", exactly), Boost, Additive, Percent
//   AllianceRequest.tsv              Reference, RequestObtainables, ContributionRewardObtainables,
//                                    Condition, Energy (first row of a reference only),
//                                    EnergyCost(+Boosts; "Alliance"), RequestLevel(+Boosts; "Player")
//   AllianceRequestObtainables.tsv   Reference, Level, Type, SubType, Amount
//
// A row whose first column is empty is skipped. The game asks for at least the variables
// "MaxMercenariesPerRally" and "MaxMercenariesInReinforcement".
//
// Failures: a repeated research cost, a research boost of another type, a level cost that has
// no cost rows, and request conditions, obtainables and energies that their tables lack are
// logged with their cell; after the last step the import fails once. Unreadable cells, empty
// references, a bad obtainable or boost group, a repeated variable name or request id and a
// missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/AllianceGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CollectedErrors;

class AllianceJSONData : public quillon::data::AllianceGameDataStorage,
                         public IProtobufGameDataProvider,
                         public IJSONDataProvider {
 public:
  static constexpr std::string_view ALLIANCE_OUTPUT = "AllianceData.json";
  static constexpr std::string_view ALLIANCE_OUTPUT_PROTO = "AllianceData.bytes";
  static constexpr std::string_view ALLIANCE_BANNER_SOURCE = "AllianceBanner.tsv";
  static constexpr std::string_view ALLIANCE_RANK_NAME_SOURCE = "AllianceRankNames.tsv";
  static constexpr std::string_view ALLIANCE_VARIABLES = "AllianceVariables.tsv";
  static constexpr std::string_view ALLIANCE_RESEARCH_LEVELDATA = "AllianceResearchLevelData.tsv";
  static constexpr std::string_view ALLIANCE_RESEARCH_COSTS = "AllianceResearchCosts.tsv";
  static constexpr std::string_view ALLIANCE_RESEARCH_BOOSTS = "AllianceResearchBoosts.tsv";
  static constexpr std::string_view ALLIANCE_REQUEST = "AllianceRequest.tsv";
  static constexpr std::string_view ALLIANCE_REQUEST_OBTAINABLES = "AllianceRequestObtainables.tsv";
  static constexpr std::string_view ALLIANCE_RESEARCH_DISPLAY_PACKAGE = "AllianceResearchDisplayPackages.tsv";
  static constexpr std::string_view ALLIANCE_REQUEST_DISPLAY_PACKAGE = "AllianceRequestDisplayPackages.tsv";
  static constexpr std::string_view BOOSTABLE_BY_ALLIANCE = "Alliance";
  static constexpr std::string_view BOOSTABLE_BY_PLAYER = "Player";

  AllianceJSONData() = default;
  explicit AllianceJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override;
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(ALLIANCE_OUTPUT_PROTO); }
  const quillon::data::AllianceGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(ALLIANCE_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // Research id -> level -> "Player" / "Alliance" -> the boosts of that level.
  using BoostsByIdByLevelByType =
      quillon::data::Map<int32_t, quillon::data::Map<int32_t, quillon::data::Map<std::string, std::vector<quillon::data::Boost>>>>;

 private:
  void DeprecatedData(CSVDataBag& pDataBag);
  void AllianceVariables(CSVDataBag& pDataBag);
  void AllianceResearch(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  void GenerateAllianceCosts(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  BoostsByIdByLevelByType GetBoostsByIdByLevelByType(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  void AllianceRequestObtainables(CSVDataBag& pDataBag);
  void AllianceRequests(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
};

}  // namespace vyk::import
