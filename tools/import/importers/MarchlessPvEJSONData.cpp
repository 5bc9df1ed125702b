/*
 * Builds the marchless PvE data from its tables and checks the references between them. Populate
 * works in order of dependence: challenges, costs and troop set-ups come first because missions
 * look them up, followed by static missions, generators and one-time rewards. Bad references are
 * collected and raised together at the end, while a repeated mission or generator reference throws
 * at once. Both serializers work on the populated object, and the JSON view also sets the code
 * requirements gathered while challenges were read.
 */
#include "tools/import/importers/MarchlessPvEJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/MercenaryJSONData.h"
#include "tools/import/importers/ObjectiveJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/importers/RecommendedJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

// Builds the name of a numbered column by appending the number directly, without separator or
// padding.
std::string Numbered(std::string_view pBase, int32_t pNumber) { return std::string(pBase) + std::to_string(pNumber); }

// Combines the whole number in one column with the boost ids from a second column of the same row;
// the boosts are optional, the value is not.
std::shared_ptr<BoostableInt> Boostable(CSVDataBag& pDataBag, const CSVData& pTable, std::string_view pValue,
                                        std::string_view pBoosts, int32_t pRow) {
  return CSVToJSONUtil::MakeBoostable<BoostableInt>(pTable.GetCellAsInt(pValue, pRow),
                                                    CSVToJSONUtil::GetOptionalBoostIds(pTable, pBoosts, pRow, pDataBag));
}

// Adds under a fresh id, stopping on a repeated one.
template <class M, class V>
void AddById(M& pMap, const std::string& pReference, V pValue, const CSVData& pTable, int32_t pRow) {
  // An entry already under the key stays untouched and the import stops. The key is the hash of
  // the reference, so two different references with equal hashes would end here too. This is
  // thrown and not collected, so Populate ends before its final ThrowIfAny.
  if (!pMap.try_emplace(CSVToJSONUtil::GetStringHash(pReference), std::move(pValue)).second) {
    throw pTable.Fault(MarchlessPvEJSONData::COLUMN_REFERENCE, pRow,
                       "Marchless reference [" + pReference + "] is used twice", CellExpectation::Unique);
  }
}

}  // namespace

// Rows with a bad reference may already be stored when the final check throws, so an object whose
// Populate failed must not be serialized.
void MarchlessPvEJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors errors;
  const CSVData& trees = pDataBag.ProbabilityBranches();
  // Used for challenge rewards as well as for the mission trees of generators, since both name a
  // probability tree.
  const auto isTree = [&](const std::string& pTree) {
    return trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, pTree, false);
  };
  const CSVData& parties = pDataBag.MercenaryParties();

  // 1. Challenges.
  const CSVData& challenges = pDataBag.MarchlessChallenges();
  for (int32_t row = 1; row < challenges.height(); ++row) {
    if (challenges.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = challenges.GetCell(COLUMN_REFERENCE, row);
    const std::string objective = challenges.GetCell(COLUMN_OBJECTIVE, row);
    const std::string reward = challenges.GetCell(COLUMN_REWARD, row);
    // Only an objective that exists is passed on, together with the two parts of codeRequired that
    // the JSON view writes later.
    if (ObjectiveJSONData::Exists(pDataBag, objective)) {
      ObjectiveJSONData::ObjectiveCodeRequired(pDataBag, objective, codeRequired.ObjectiveTypes,
                                               codeRequired.ConditionTypes);
    } else {
      errors.Add("Marchless Challenge has bad Objective data: [" + objective + "]", challenges, COLUMN_OBJECTIVE, row,
                 "the Reference of an objective");
    }
    if (!isTree(reward)) {
      errors.Add("Marchless Challenge has bad Reward data: [" + reward + "]", challenges, COLUMN_REWARD, row,
                 "the Reference of a reward");
    }
    // The challenge is stored even when its objective or reward is bad, so missions that name it
    // do not raise a second error for the same cause. Of two rows with one reference the first is
    // kept and the second is recorded as an error.
    if (!challengesByName.try_emplace(reference, MarchlessChallenge{reference, objective, reward}).second) {
      errors.Add("Duplicate Marchless Challenge detected: [" + reference + "]", challenges, COLUMN_REFERENCE, row,
                 "a Reference no other challenge has");
    }
  }

  // 2. Costs, troop set-ups, then missions.
  Map<std::string, std::vector<std::optional<RelativeObtainable>>> costs;
  const CSVData& costTable = pDataBag.MarchlessCosts();
  for (int32_t row = 1; row < costTable.height(); ++row) {
    if (costTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = costTable.GetCell(COLUMN_REFERENCE, row);
    const std::string type = costTable.GetCell(COLUMN_TYPE, row);
    const std::string subType = costTable.GetCell(COLUMN_SUBTYPE, row);
    const float multiplier = costTable.GetCellAsPercent(COLUMN_AMOUNT, row);
    // Rows that share a reference form one cost: three rows with the same reference give one list
    // of three entries, in row order. Missions later copy the whole list.
    costs[reference].push_back(pDataBag.GenerateRelativeObtainable(type, subType, multiplier));
    // Keeps the type, sub-type and multiplier as read from the table, entry for entry beside the
    // generated cost.
    auto& debug = costDebugByName.try_emplace(reference).first->second;
    if (!debug) debug.emplace();
    debug->push_back(ProbabilityData{type, subType, multiplier});
  }
  Map<std::string, std::vector<std::optional<MarchlessTroopConfiguration>>> troops;
  const CSVData& troopTable = pDataBag.MarchlessTroops();
  const CSVData& progression = pDataBag.MercenaryProgression();
  for (int32_t row = 1; row < troopTable.height(); ++row) {
    if (troopTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string progressionReference = troopTable.GetCell(COLUMN_PROGRESSIONREF, row);
    // The error is recorded but the row is still added below, so a mission that uses this set-up
    // finds it and does not report it as missing.
    if (!progression.CellExistsUnderHeader(MercenaryJSONData::COLUMN_REFERENCE, progressionReference, false)) {
      errors.Add("Marchless TroopConfiguration has a bad progressionReference: [" + progressionReference + "]",
                 troopTable, COLUMN_PROGRESSIONREF, row, "the Reference of a progression");
    }
    // As with costs, several rows with one reference make up one troop set-up.
    troops[troopTable.GetCell(COLUMN_REFERENCE, row)].push_back(MarchlessTroopConfiguration::FromFields(
        Boostable(pDataBag, troopTable, COLUMN_LEVELMOD, BOOST_LEVELMOD, row), troopTable.GetCellAsInt(COLUMN_TIER, row),
        progressionReference));
  }
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.MarchlessMissionDisplayPackage());
  const CSVData& missions = pDataBag.MarchlessMissions();
  for (int32_t row = 1; row < missions.height(); ++row) {
    if (missions.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    MarchlessMission mission;
    const std::string reference = missions.GetCell(COLUMN_REFERENCE, row);
    mission.Reference = reference;
    const std::string troop = missions.GetCell(COLUMN_TROOPCONFIG, row);
    const std::string party = missions.GetCell(COLUMN_ENEMYPARTY, row);
    const std::string cost = missions.GetCell(COLUMN_COST, row);
    mission.EnemyParty = party;
    mission.CostReference = cost;
    mission.Participants = missions.GetCellAsInt(COLUMN_PARTICIPANTS, row);
    // The first number without a value ends the list. With challenges 1, 2 and 4 filled, the loop
    // stops at 3 and the fourth is not read.
    for (int32_t n = 1; CSVToJSONUtil::HasValueUnderHeader(missions, Numbered(COLUMN_CHALLENGE, n), row); ++n) {
      const std::string challenge = missions.GetCell(Numbered(COLUMN_CHALLENGE, n), row);
      // Recording the error without leaving the loop lets one run report several bad challenges of
      // the same mission.
      if (!challengesByName.contains(challenge)) {
        errors.Add("Marchless Mission [" + reference + "] has bad Challenge data: [" + challenge + "], does not exist",
                   missions, Numbered(COLUMN_CHALLENGE, n), row, "the Reference of a challenge");
      }
      mission.Challenges.emplace_back(challenge);
    }
    const auto troopSet = troops.find(troop);
    // The set-up is dereferenced further down, so a mission without one cannot go on.
    if (troopSet == troops.end()) {
      errors.Add(
          "Marchless Mission [" + reference + "] has a bad playerTroop reference: [" + troop + "], does not exist",
          missions, COLUMN_TROOPCONFIG, row, "the Reference of a troop configuration");
      // Leaves the loop over missions, not just this row: later mission rows are not read, but
      // static missions, generators and rewards still are. The recorded error makes the import
      // fail at the end.
      break;
    }
    const auto costList = costs.find(cost);
    // An empty cost is allowed and means the mission has none. The iterator is then not usable,
    // which is why the copy below tests for an empty cost again.
    if (!cost.empty() && costList == costs.end()) {
      errors.Add("Marchless Mission [" + reference + "] has a bad Cost reference: [" + cost + "], does not exist",
                 missions, COLUMN_COST, row, "the Reference of a cost");
      break;
    }
    if (!parties.CellExistsUnderHeader(MercenaryJSONData::COLUMN_REFERENCE, party, false)) {
      errors.Add(
          "Marchless Mission [" + reference + "] has a bad Enemy Party reference: [" + party + "], does not exist",
          missions, COLUMN_ENEMYPARTY, row, "the Reference of a mercenary party");
      // Ends the mission loop in the same way as a missing troop set-up or cost.
      break;
    }
    mission.playerTroops = troopSet->second;
    if (!cost.empty()) mission.cost = costList->second;
    // A missing display package is only a warning; the mission is stored without one and the
    // import goes on.
    if (const auto package = packages.find(reference); package != packages.end()) {
      mission.DisplayPackage = package->second;
    } else {
      ImportLog::Warning("Marchless Mission [" + reference + "] does not have a display package defined");
    }
    // The reference is passed as a separate string because the mission, with its own copy, is
    // moved away in the same call.
    AddById(missionsById, reference, std::move(mission), missions, row);
  }

  // 3. Static missions.
  const CSVData& statics = pDataBag.MarchlessStaticMissions();
  const CSVData& staticRewards = pDataBag.MarchlessStaticRewards();
  const CSVData& conditions = pDataBag.Conditions();
  for (int32_t row = 1; row < statics.height(); ++row) {
    if (statics.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    MarchlessStaticMission mission;
    const std::string reference = statics.GetCell(COLUMN_REFERENCE, row);
    const std::string party = statics.GetCell(COLUMN_ENEMYPARTY, row);
    mission.Reference = reference;
    mission.EnemyParty = party;
    mission.EnemyLevel = statics.GetCellAsInt(COLUMN_ENEMYLEVEL, row);
    mission.TroopRecoverPercentPerHour = statics.GetCellAsPercent(COLUMN_TROOPRECOVER_PERHOUR, row);
    mission.TroopPercent = statics.GetCellAsPercent(COLUMN_TROOPPERCENT, row);
    // Collects the reward rows whose reference matches this mission. The same table is read again
    // for the one-time rewards.
    mission.Rewards = GoalImport::RewardsOf(pDataBag, staticRewards, COLUMN_REFERENCE, reference);
    // Missing rewards are logged as an error but not added to the collected ones, so they do not
    // fail the import. The fault is built only for its message and is never thrown.
    if (mission.Rewards.empty()) {
      ImportLog::Error(
          statics
              .Fault(COLUMN_REFERENCE, row,
                     "Static Mission: [" + reference +
                         "] has <b>no reward data</b>. Is this intended? If so, change data validator to accept it",
                     "a Reference with rewards")
              .what());
    }
    if (!parties.CellExistsUnderHeader(MercenaryJSONData::COLUMN_REFERENCE, party, false)) {
      errors.Add("Static Mission [" + reference + "] has a bad Enemy Party reference: [" + party + "], does not exist",
                 statics, COLUMN_ENEMYPARTY, row, "the Reference of a mercenary party");
      // Leaves the loop over static missions, so the rows after this one are not read.
      break;
    }
    // Numbered like the challenges: reading ends at the first number without a value.
    for (int32_t n = 1; CSVToJSONUtil::HasValueUnderHeader(statics, Numbered(COLUMN_CONDITIONTOATTEMPT, n), row); ++n) {
      const std::string condition = statics.GetCell(Numbered(COLUMN_CONDITIONTOATTEMPT, n), row);
      if (!conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
        errors.Add(
            "Static Mission [" + reference + "] has a bad Condition reference: [" + condition + "], does not exist",
            statics, Numbered(COLUMN_CONDITIONTOATTEMPT, n), row, CellExpectation::ConditionReference);
        // Leaves only the loop over conditions. The mission is still added below with the
        // conditions accepted so far, and the next rows are still read.
        break;
      }
      mission.ConditionsToAttempt.push_back(condition);
    }
    AddById(staticMissionsById, reference, std::move(mission), statics, row);
  }

  // 4. Generators.
  const CSVData& generators = pDataBag.MarchlessGenerators();
  for (int32_t row = 1; row < generators.height(); ++row) {
    if (generators.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    MarchlessGenerator generator;
    const std::string reference = generators.GetCell(COLUMN_REFERENCE, row);
    const std::string tree = generators.GetCell(COLUMN_MISSIONTREE, row);
    generator.Reference = reference;
    generator.MissionTree = tree;
    generator.Quantity = Boostable(pDataBag, generators, COLUMN_QUANTITY, BOOST_QUANTITY, row);
    generator.LevelMin = Boostable(pDataBag, generators, COLUMN_LEVELMIN, BOOST_LEVELMIN, row);
    generator.LevelMax = Boostable(pDataBag, generators, COLUMN_LEVELMAX, BOOST_LEVELMAX, row);
    // A bad tree is recorded and the generator is added all the same, so each generator row gets
    // checked in one run.
    if (!isTree(tree)) {
      errors.Add(
          "Marchless Generator [" + reference + "] has a bad mission tree reference: [" + tree + "], does not exist",
          generators, COLUMN_MISSIONTREE, row, CellExpectation::TreeReference);
    }
    AddById(generatorsById, reference, std::move(generator), generators, row);
  }

  // 5. One-time rewards: static missions first, then recommended actions.
  const auto oneTime = [&](const CSVData& pTable, std::string_view pReferenceColumn) {
    // The two tables name their reference column differently, hence the parameter, but both must
    // use the same headers for type, sub-type and amount.
    for (int32_t row = 1; row < pTable.height(); ++row) {
      if (pTable.IsCellEmpty(pReferenceColumn, row)) continue;
      // The map is shared by both calls, so a reference found in both tables gets one list holding
      // its static mission rewards first and its recommended action rewards after them.
      auto& list = oneTimeClaimRewards.try_emplace(pTable.GetCell(pReferenceColumn, row)).first->second;
      if (!list) list.emplace();
      list->push_back(
          CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, pTable, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT));
    }
  };
  // Takes in each reward row that has a reference, whether or not a static mission uses it.
  oneTime(staticRewards, COLUMN_REFERENCE);
  oneTime(pDataBag.RecommendedRewards(), RecommendedJSONData::COLUMN_ACTION_REFERENCE);

  // Must stay last: the checks above only record their errors, and this call turns them into a
  // failure.
  errors.ThrowIfAny("Marchless PvE had Data Errors - Invalid JSON. Please see above errors and fix any found");
}

std::string MarchlessPvEJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string MarchlessPvEJSONData::SerializeJson() const {
  JsonView::Json json = JsonView::Of(GetProtobufSerializableObject());
  // Gathered in the challenge step, so Populate has to run before this is written.
  json["codeRequired"] = codeRequired.ToJson();
  return JsonView::Text(json);
}

}  // namespace vyk::import
