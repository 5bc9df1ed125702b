#pragma once
// MarchlessPvEGameData ("Marchless.bytes"): the missions fought from the base without a march.
// Bounty missions are drawn by generators (held as inventory obtainables) at a level of their
// range; static missions are fixed encounters whose enemies keep their losses. The maps are the
// file's, unchanged; the ids are the hashes of the rows' references.
//
// Guarantees:
//   - Look-ups answer null for a miss. The by-name look-ups hash with the strict reference
//     hash: a name hashing to 0 (the empty name) throws ZeroHashError.
//   - GetChallenges throws GameDataKeyNotFoundError naming a challenge the table lacks.
//   - GetDebugCostsFromMissionName answers the one shared empty list for a name the table
//     lacks (the same object every time).
//   - Create and CreateFromJson fail with GameDataLoadError (the codec's or the JSON reader's
//     reason) for input that does not read.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/MarchlessPvEData.h"

namespace vyk::quillon {

class MarchlessPvEGameData {
 public:
  static constexpr const char* TABLE_NAME = "MarchlessPvEGameData";

  explicit MarchlessPvEGameData(data::MarchlessPvEData pData) : data(std::move(pData)) {}
  static std::shared_ptr<const MarchlessPvEGameData> Create(const std::string& pBinaryData);
  static std::shared_ptr<const MarchlessPvEGameData> CreateFromJson(const std::string& pJsonData);

  const data::MarchlessPvEData& Data() const { return data; }

  const data::MarchlessMission* GetMission(std::string_view pName) const;
  const data::MarchlessMission* GetMission(int32_t pId) const;
  const data::MarchlessGenerator* GetGenerator(std::string_view pName) const;
  const data::MarchlessGenerator* GetGenerator(int32_t pId) const;
  std::vector<const data::MarchlessGenerator*> GetAllGenerators() const;
  const data::MarchlessStaticMission* GetStaticMission(int32_t pId) const;
  const data::MarchlessStaticMission* GetStaticMission(std::string_view pName) const;
  std::vector<const data::MarchlessStaticMission*> GetAllStaticMissions() const;
  const data::MarchlessChallenge* GetChallenge(std::string_view pName) const;
  std::vector<const data::MarchlessChallenge*> GetChallenges(const data::MarchlessMission& pMission) const;
  const std::vector<data::ProbabilityData>& GetDebugCostsFromMissionName(std::string_view missionName) const;
  static const std::vector<data::ProbabilityData>& EmptyCosts();
  size_t RowCount() const {
    return data.generatorsById.size() + data.missionsById.size() + data.staticMissionsById.size();
  }

  // A mission's cost and troops without their absent elements (new lists).
  static std::vector<data::RelativeObtainable> GetCost(const data::MarchlessMission& pMission);
  static std::vector<data::MarchlessTroopConfiguration> GetPlayerTroops(const data::MarchlessMission& pMission);

 private:
  data::MarchlessPvEData data;
};

}  // namespace vyk::quillon
