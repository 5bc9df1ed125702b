#pragma once
// MarchlessPvEJSONData: the import of the missions fought without marching, "Marchless.bytes"
// (flag off; the driver writes it because the client loads it) and its JSON view
// "Marchless.json", which also shows the report `codeRequired`: mission generators, missions,
// their challenges, costs and player troop set-ups, static missions, and the one-time claim
// rewards of static missions and recommended actions.
//
// Tables:
//   Marchless_Challenges.tsv     "reference" (once), "objectiveReference" (Objectives.tsv),
//                                "rewardTree" (Probability_Trees.tsv).
//   Marchless_Costs.tsv          costs by "reference": "type", "subType", "amount" (a multiplier).
//   Marchless_Troops.tsv         set-ups by "reference": "levelModifier" (+ "levelModifierBoosts"),
//                                "tier", "progressionReference" (Mercenaries_Progression.tsv).
//   Marchless_Missions.tsv       "reference", "playerTroopConfiguration", "enemyParty"
//                                (Mercenary_Parties.tsv), "cost" (empty or a cost),
//                                "numberOfParticipants", "challenge"n.
//   Marchless_StaticMissions.tsv "reference", "enemyParty", "enemyPartyLevel",
//                                "troopRecoverPercentPerHour", "troopPercent",
//                                "conditionToAttempt"n (Conditions.tsv).
//   Marchless_StaticRewards.tsv  rewards by static mission "reference".
//   Marchless_Generators.tsv     "reference", "missionTreeRef" (Probability_Trees.tsv), "quantity",
//                                "levelMin", "levelMax", each with its "...Boosts" group.
//   Marchless_MissionDisplayPackage.tsv  by mission reference (a miss is a warning).
//   RecommendedRewards.tsv       the one-time rewards of recommended actions.
//
// Failures: bad references are each logged with their cell, then the import fails once; the
// first mission with a bad troop set-up, cost or enemy party ends the mission pass, and the
// first static mission with a bad enemy party ends the static pass. A static mission without
// rewards is only logged. Repeated mission, static mission and generator ids, bad obtainables,
// unreadable cells and missing headers stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/MarchlessPvEData.h"
#include "tools/import/importers/GoalImport.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class MarchlessPvEJSONData : public quillon::data::MarchlessPvEData,
                             public IProtobufGameDataProvider,
                             public IJSONDataProvider {
 public:
  static constexpr std::string_view MISSION_SOURCE = "Marchless_Missions.tsv";
  static constexpr std::string_view CHALLENGES_SOURCE = "Marchless_Challenges.tsv";
  static constexpr std::string_view COSTS_SOURCE = "Marchless_Costs.tsv";
  static constexpr std::string_view GENERATORS_SOURCE = "Marchless_Generators.tsv";
  static constexpr std::string_view TROOPCONFIG_SOURCE = "Marchless_Troops.tsv";
  static constexpr std::string_view MISSION_DISPLAYPACKAGE = "Marchless_MissionDisplayPackage.tsv";
  static constexpr std::string_view GENERATOR_DISPLAYPACKAGE = "Marchless_GeneratorDisplayPackage.tsv";
  static constexpr std::string_view STATIC_MISSION_SOURCE = "Marchless_StaticMissions.tsv";
  static constexpr std::string_view STATIC_DISPLAYPACKAGE = "Marchless_StaticDisplayPackage.tsv";
  static constexpr std::string_view STATIC_REWARDS = "Marchless_StaticRewards.tsv";
  static constexpr std::string_view OUTPUT_FILE = "Marchless.json";
  static constexpr std::string_view PROTOBUF_FILE = "Marchless.bytes";
  static constexpr std::string_view GlobalMissionName = "MarchlessMission";
  static constexpr std::string_view GlobalGeneratorName = "MarchlessGenerator";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_TROOPCONFIG = "playerTroopConfiguration";
  static constexpr std::string_view COLUMN_ENEMYPARTY = "enemyParty";
  static constexpr std::string_view COLUMN_ENEMYLEVEL = "enemyPartyLevel";
  static constexpr std::string_view COLUMN_REWARDTREE_ONCOMPLETE = "rewardTreeOnComplete";
  static constexpr std::string_view COLUMN_TROOPRECOVER_PERHOUR = "troopRecoverPercentPerHour";
  static constexpr std::string_view COLUMN_CHALLENGE = "challenge";
  static constexpr std::string_view COLUMN_COST = "cost";
  static constexpr std::string_view COLUMN_PARTICIPANTS = "numberOfParticipants";
  static constexpr std::string_view COLUMN_OBJECTIVE = "objectiveReference";
  static constexpr std::string_view COLUMN_REWARD = "rewardTree";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";
  static constexpr std::string_view COLUMN_LEVELMOD = "levelModifier";
  static constexpr std::string_view BOOST_LEVELMOD = "levelModifierBoosts";
  static constexpr std::string_view COLUMN_TIER = "tier";
  static constexpr std::string_view COLUMN_PROGRESSIONREF = "progressionReference";
  static constexpr std::string_view COLUMN_MISSIONTREE = "missionTreeRef";
  static constexpr std::string_view COLUMN_QUANTITY = "quantity";
  static constexpr std::string_view BOOST_QUANTITY = "quantityBoosts";
  static constexpr std::string_view COLUMN_LEVELMIN = "levelMin";
  static constexpr std::string_view BOOST_LEVELMIN = "levelMinBoosts";
  static constexpr std::string_view COLUMN_LEVELMAX = "levelMax";
  static constexpr std::string_view BOOST_LEVELMAX = "levelMaxBoosts";
  static constexpr std::string_view COLUMN_CONDITIONTOATTEMPT = "conditionToAttempt";
  static constexpr std::string_view COLUMN_TROOPPERCENT = "troopPercent";

  MarchlessPvEJSONData() = default;
  explicit MarchlessPvEJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(MISSION_SOURCE),        std::string(CHALLENGES_SOURCE),     std::string(COSTS_SOURCE),
            std::string(GENERATORS_SOURCE),     std::string(TROOPCONFIG_SOURCE),    std::string(MISSION_DISPLAYPACKAGE),
            "RecommendedRewards.tsv",           std::string(STATIC_MISSION_SOURCE), std::string(STATIC_REWARDS)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  const quillon::data::MarchlessPvEData& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return false; }
  std::string JsonFileName() const override { return std::string(OUTPUT_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  GoalImport::Report codeRequired;
};

}  // namespace vyk::import
