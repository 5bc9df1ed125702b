#include "data/core/AchievementGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const AchievementGameData> AchievementGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const AchievementGameData>(DecodeTableFile<data::AchievementGameDataStorage>(pBinaryData));
}

std::vector<data::AchievementData> AchievementGameData::GetAll() const {
  std::vector<data::AchievementData> all;
  all.reserve(storage.achievementById.size());
  for (const auto& [id, achievement] : storage.achievementById) {
    if (achievement) all.push_back(*achievement);
  }
  return all;
}

const data::AchievementData* AchievementGameData::GetFromId(int32_t pId) const {
  auto found = storage.achievementById.find(pId);
  return found == storage.achievementById.end() || !found->second ? nullptr : &*found->second;
}

std::shared_ptr<const RecommendedGameData> RecommendedGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const RecommendedGameData>(DecodeTableFile<data::RecommendedGameDataStorage>(pBinaryData));
}

const data::RecommendedNextAction* RecommendedGameData::GetFromId(int32_t pId) const {
  for (const auto& action : storage.nextActions) {
    if (action.Id == pId) return &action;
  }
  return nullptr;
}

std::shared_ptr<const TaskGameData> TaskGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const TaskGameData>(DecodeTableFile<data::TaskGameDataStorage>(pBinaryData));
}

}  // namespace vyk::quillon
