#pragma once
// DifficultyGameData ("Difficulty.bytes"): turns a strength ratio into a named difficulty, whose
// display package has the difficulty's reference as its name.
//
// Guarantees:
//   - GetAppropriateDifficulty answers the first difficulty, in file order, whose Ratio is at
//     least the ratio; the last one when none is (a NaN ratio included); null for an empty table.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>

#include "records/DifficultyGameDataStorage.h"

namespace vyk::quillon {

class DifficultyGameData {
 public:
  explicit DifficultyGameData(data::DifficultyGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const DifficultyGameData> Create(const std::string& pBinaryData);

  const data::DifficultyData* GetAppropriateDifficulty(float pRatio) const;
  size_t RowCount() const { return storage.difficulties.size(); }

  const data::DifficultyGameDataStorage storage;
};

}  // namespace vyk::quillon
