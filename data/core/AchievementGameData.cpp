/*
 * Decodes the goal tables into shared constant objects and finds rows in them. Achievements are
 * looked up by key, while recommended actions are a plain list that is scanned.
 */
#include "data/core/AchievementGameData.h"

#include "records/TableLookup.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const AchievementGameData> AchievementGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const AchievementGameData>(DecodeTableFile<data::AchievementGameDataStorage>(pBinaryData));
}

// Copies the rows, so the result may outlive this table, unlike the pointers from GetFromId.
std::vector<data::AchievementData> AchievementGameData::GetAll() const {
  std::vector<data::AchievementData> all;
  for (const auto* achievement : PresentRows(storage.achievementById)) all.push_back(*achievement);
  return all;
}

const data::AchievementData* AchievementGameData::GetFromId(int32_t pId) const {
  return FindRow(storage.achievementById, pId);
}

std::shared_ptr<const RecommendedGameData> RecommendedGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const RecommendedGameData>(DecodeTableFile<data::RecommendedGameDataStorage>(pBinaryData));
}

const data::RecommendedNextAction* RecommendedGameData::GetFromId(int32_t pId) const {
  // The scan stops at the first match, so a later action with the same id is reachable only
  // through GetAllNextActions.
  for (const auto& action : storage.nextActions) {
    if (action.Id == pId) return &action;
  }
  return nullptr;
}

std::shared_ptr<const TaskGameData> TaskGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const TaskGameData>(DecodeTableFile<data::TaskGameDataStorage>(pBinaryData));
}

}  // namespace vyk::quillon
