#pragma once
// The goal tables outside battles: AchievementGameData ("Achievements.bytes", Achievement),
// RecommendedGameData (the recommended next actions of the quest tracker, "Recommended.bytes",
// Recommended) and TaskGameData (repeatable tasks, "Tasks.bytes", Tasks). Achievements and
// recommended actions name an objective group of the objective table and list their rewards
// (AchievementData::GetRewards, RecommendedNextAction::GetRewards: an empty list when a row has
// none); tasks name their calendar and how many may be held at once.
//
// Guarantees:
//   - GetFromId answers null on a miss; RecommendedGameData::GetFromId answers the earliest
//     action of that id in file order.
//   - AchievementGameData::GetAll is a new list on each call, in the table's order.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/AchievementGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "records/TaskGameDataStorage.h"

namespace vyk::quillon {

class AchievementGameData {
 public:
  explicit AchievementGameData(data::AchievementGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const AchievementGameData> Create(const std::string& pBinaryData);

  const data::AchievementGameDataStorage& Storage() const { return storage; }
  std::vector<data::AchievementData> GetAll() const;
  const data::AchievementData* GetFromId(int32_t pId) const;
  size_t RowCount() const { return storage.achievementById.size(); }

 private:
  data::AchievementGameDataStorage storage;
};

class RecommendedGameData {
 public:
  explicit RecommendedGameData(data::RecommendedGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const RecommendedGameData> Create(const std::string& pBinaryData);

  const data::RecommendedGameDataStorage& Storage() const { return storage; }
  // In file order, the order the tracker offers them.
  const std::vector<data::RecommendedNextAction>& GetAllNextActions() const { return storage.nextActions; }
  const data::RecommendedNextAction* GetFromId(int32_t pId) const;
  size_t RowCount() const { return storage.nextActions.size(); }

 private:
  data::RecommendedGameDataStorage storage;
};

class TaskGameData {
 public:
  explicit TaskGameData(data::TaskGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const TaskGameData> Create(const std::string& pBinaryData);

  const data::TaskGameDataStorage& Storage() const { return storage; }
  const std::vector<data::TaskData>& GetRepeatableTasks() const { return storage.repeatableTasks; }
  size_t RowCount() const { return storage.repeatableTasks.size(); }

 private:
  data::TaskGameDataStorage storage;
};

}  // namespace vyk::quillon
