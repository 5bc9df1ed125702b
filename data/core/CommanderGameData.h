#pragma once
// CommanderGameData: the commander tables ("CommanderData.bytes", the Commander table of
// IGameData): the level progression and the appearances (a player's avatar is an appearance id).
//
// Guarantees:
//   - Create decodes the file and indexes the appearances by ID in file order; two appearances
//     of one ID fail Create (CommanderDataError naming the id); a file that does not decode
//     fails with GameDataLoadError.
//   - GetLevelFromExpValue is the highest Level among the rows whose TotalXP is at most the
//     experience, at least 1, whatever the row order.
//   - Misses answer -1 (experience), 0 (skill points), null (appearance) or the empty string
//     (asset names). Appearances with a negative ID are found by id but left out of
//     GetAppearanceDataList.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "records/CommanderGameDataStorage.h"

namespace vyk::quillon {

class CommanderDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommanderGameData final {
 public:
  explicit CommanderGameData(data::CommanderGameDataStorage pStorage);

  static std::shared_ptr<const CommanderGameData> Create(const std::string& pBinaryData);

  int32_t GetLevelFromExpValue(int32_t pExpValue) const;
  int32_t GetExperienceForLevel(int32_t pLevel) const;
  int32_t GetTotalSkillPointsFromLevel(int32_t pLevel) const;
  bool HasAppearanceForCommander(int32_t pAppearanceID) const { return GetAppearanceForCommander(pAppearanceID) != nullptr; }
  const data::CommanderAppearanceData* GetAppearanceForCommander(int32_t pAppearanceID) const;
  std::vector<data::CommanderAppearanceData> GetAppearanceDataList() const;
  std::string GetIconNameForCommander(int32_t pAppearanceID) const;
  std::string GetHeadShotIconNameForCommander(int32_t pAppearanceID) const;
  std::string GetModelNameForCommander(int32_t pAppearanceID) const;
  std::string GetBattleReplayImageNameForCommander(int32_t pAppearanceID) const;

  const data::CommanderGameDataStorage& Storage() const { return storage; }
  // Levels and appearances together.
  size_t RowCount() const {
    return (storage.commanderData ? storage.commanderData->size() : 0) + appearanceDictionary.size();
  }

 private:
  const std::vector<data::CommanderData>& Levels() const;
  std::string NameOf(int32_t pAppearanceID, data::Text data::CommanderAppearanceData::*pName) const;

  data::CommanderGameDataStorage storage;
  library::OrderedMap<int32_t, const data::CommanderAppearanceData*> appearanceDictionary;
};

}  // namespace vyk::quillon
