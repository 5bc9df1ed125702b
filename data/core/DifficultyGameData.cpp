/*
 * Decodes the difficulty table and picks a row by scanning for the first Ratio that reaches the
 * given one, so row order decides: with rows 0.5, 1 and 2, a ratio of 0.8 picks 1, and 3 falls
 * back to 2.
 */
#include "data/core/DifficultyGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const DifficultyGameData> DifficultyGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const DifficultyGameData>(DecodeTableFile<data::DifficultyGameDataStorage>(pBinaryData));
}

const data::DifficultyData* DifficultyGameData::GetAppropriateDifficulty(float pRatio) const {
  for (const auto& difficulty : storage.difficulties) {
    if (difficulty.Ratio >= pRatio) return &difficulty;
  }
  return storage.difficulties.empty() ? nullptr : &storage.difficulties.back();
}

}  // namespace vyk::quillon
