/*
 * Serves missions, generators, static missions and challenges from one decoded data set, which
 * comes from either the binary file or JSON text. Name look-ups for the first three hash the name
 * and pass the id to the overload that takes an id, whereas challenges and debug costs are keyed
 * by the name itself. The single look-ups and the lists of rows give pointers into the data, valid
 * while this table lives; the cost and troop lists are copies the caller owns.
 */
#include "data/core/MarchlessPvEGameData.h"

#include "records/CSVToJSONUtil.h"
#include "data/core/GameDataJson.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const MarchlessPvEGameData> MarchlessPvEGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const MarchlessPvEGameData>(DecodeTableFile<data::MarchlessPvEData>(pBinaryData));
}

std::shared_ptr<const MarchlessPvEGameData> MarchlessPvEGameData::CreateFromJson(const std::string& pJsonData) {
  return std::make_shared<const MarchlessPvEGameData>(GameDataJson::Read<data::MarchlessPvEData>(pJsonData));
}

const data::MarchlessMission* MarchlessPvEGameData::GetMission(std::string_view pName) const {
  // The hash must be the one that produced the row ids, otherwise names would miss their rows. It
  // throws for the empty name, so that case never reaches the map.
  return GetMission(CSVToJSONUtil::GetStringHash(pName));
}
const data::MarchlessMission* MarchlessPvEGameData::GetMission(int32_t pId) const { return FindRow(data.missionsById, pId); }

const data::MarchlessGenerator* MarchlessPvEGameData::GetGenerator(std::string_view pName) const {
  return GetGenerator(CSVToJSONUtil::GetStringHash(pName));
}
const data::MarchlessGenerator* MarchlessPvEGameData::GetGenerator(int32_t pId) const {
  return FindRow(data.generatorsById, pId);
}
std::vector<const data::MarchlessGenerator*> MarchlessPvEGameData::GetAllGenerators() const {
  return PresentRows(data.generatorsById);
}

const data::MarchlessStaticMission* MarchlessPvEGameData::GetStaticMission(int32_t pId) const {
  return FindRow(data.staticMissionsById, pId);
}
const data::MarchlessStaticMission* MarchlessPvEGameData::GetStaticMission(std::string_view pName) const {
  return GetStaticMission(CSVToJSONUtil::GetStringHash(pName));
}
std::vector<const data::MarchlessStaticMission*> MarchlessPvEGameData::GetAllStaticMissions() const {
  return PresentRows(data.staticMissionsById);
}

const data::MarchlessChallenge* MarchlessPvEGameData::GetChallenge(std::string_view pName) const {
  // No hash is involved here, so an empty name is an ordinary key and does not throw
  // ZeroHashError.
  return FindRow(data.challengesByName, pName);
}

std::vector<const data::MarchlessChallenge*> MarchlessPvEGameData::GetChallenges(
    const data::MarchlessMission& pMission) const {
  // Inside a member function, data followed by :: still names the namespace, while data followed
  // by a dot is the member of the same name.
  std::vector<const data::MarchlessChallenge*> challenges;
  for (const auto& name : pMission.Challenges) {
    // An absent name is looked up as empty text, not skipped. A challenge the table lacks throws,
    // so a returned list has one pointer for each listed name, in the mission's order, with
    // repeats kept.
    challenges.push_back(&RequireEntry(data.challengesByName, name.value_or(""), TABLE_NAME));
  }
  return challenges;
}

const std::vector<data::ProbabilityData>& MarchlessPvEGameData::EmptyCosts() {
  // A function-local static gives one list for the whole program, so references to it stay valid
  // even after a table is gone.
  static const std::vector<data::ProbabilityData> emptyCosts;
  return emptyCosts;
}

const std::vector<data::ProbabilityData>& MarchlessPvEGameData::GetDebugCostsFromMissionName(
    std::string_view missionName) const {
  auto found = data.costDebugByName.find(missionName);
  // A name that is present but has no list is treated like a missing name.
  return found != data.costDebugByName.end() && found->second ? *found->second : EmptyCosts();
}

std::vector<data::RelativeObtainable> MarchlessPvEGameData::GetCost(const data::MarchlessMission& pMission) {
  std::vector<data::RelativeObtainable> cost;
  for (const auto& element : pMission.cost) {
    // Dropping absent elements closes the gaps, so positions may differ from those in the mission:
    // if the second of three is absent, the third lands at index 1.
    if (element) cost.push_back(*element);
  }
  return cost;
}

std::vector<data::MarchlessTroopConfiguration> MarchlessPvEGameData::GetPlayerTroops(
    const data::MarchlessMission& pMission) {
  std::vector<data::MarchlessTroopConfiguration> troops;
  for (const auto& element : pMission.playerTroops) {
    // The order of the present troops is kept, but as with the cost, an index here need not match
    // one in playerTroops.
    if (element) troops.push_back(*element);
  }
  return troops;
}

}  // namespace vyk::quillon
