#pragma once
// The card lists of the player tasks and the achievements, list containers of the windows.
//
// PlayerTasksBackpack: while populating, every change of PlayerTaskSharedData
// ("VYK.Quillon.PlayerTaskSharedData", and once at the start) writes the claimable flag (a task
// waits to be claimed) under BackpackHasCollectiblePlayerTasksKey, then publishes the row
// entries of the record's "allTasks" ("Reference", "DisplayPackage", "Tasks") whose display
// package (by the entry's "Reference") passes DisplayFilterList; an empty filter passes all.
// A record without "allTasks" (or with something else there, or no record) gives an empty list
// and still writes the flag (false without a record).
//
// AchievementBackpack: while populating, every change of AchievementSharedData publishes one
// card per achievement row (table order) that passes the state settings and the display
// filter: "index" (table position), "Display" (the achievement's display package, null without
// one), "rewards", and, with an objective, "objectiveDisplay" and "objectiveInfo"; "currentState"
// "Completed" or "Default". An achievement without a server objective shows a substitute one
// for its objective reference (full progress when complete, none otherwise). The number of
// completed shown cards goes under BackpackTotalAchievedKey. Cards are ordered by
// AchievementSort before the sorter (if any) orders them again.
//
// AchievementSort is a strict weak order: cards with "objectiveInfo" first; unfinished before
// completed; completed by "index"; unfinished by progress, higher first, where two progresses
// that agree in their leading 20 significant bits (a relative difference below about one in
// a million) count as equal and go by "index". (A plain tolerance test would not be transitive.)
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "records/AchievementGameDataStorage.h"
#include "social/quests/objectives/IObjective.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::quillon::tasks {

class PlayerTasksBackpack : public engine::Cloneable<PlayerTasksBackpack, BackpackBase> {
 public:
  std::string BackpackHasCollectiblePlayerTasksKey = "HasCollectiblePlayerTasks";
  std::vector<DisplayEntry> DisplayFilterList;

  PlayerTasksBackpack() = default;
  PlayerTasksBackpack(const PlayerTasksBackpack& pOther);
  ~PlayerTasksBackpack() override;

  // Services for a list made outside the service container (tests); otherwise resolved.
  void SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  const std::vector<library::ValueDictionaryPtr>& TaskContexti() const { return taskContexti; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;

 private:
  void ResolveServices();
  void Rebuild(std::shared_ptr<PlayerTaskSharedData> pRecord);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::DataContainer<PlayerTaskSharedData>> container;
  std::vector<library::ValueDictionaryPtr> taskContexti;
};

class AchievementBackpack : public engine::Cloneable<AchievementBackpack, BackpackBase> {
 public:
  std::string BackpackTotalAchievedKey = "BackpackTotalAchieved";
  bool IsCompleted = true;
  bool AnyProgress = true;
  bool NoProgress = true;
  std::vector<DisplayEntry> DisplayFilterList;

  AchievementBackpack() = default;
  AchievementBackpack(const AchievementBackpack& pOther);
  ~AchievementBackpack() override;

  void SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<IConditionEvaluator> pConditionEvaluator);

  // Negative when a comes first, positive when b does, 0 for a tie.
  static int AchievementSort(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b);

  bool HasPastFilters(bool pIsCompleted, const objectives::IObjective* pObjective, const data::DisplayPackageData* pPackage);
  std::shared_ptr<objectives::IObjective> GetFakeObjective(const std::string& pObjectiveRef, float pProgress) const;
  std::shared_ptr<objectives::IObjective> GetCompletedObjective(const std::string& pRef) const { return GetFakeObjective(pRef, 1); }
  std::shared_ptr<objectives::IObjective> GetEmptyObjective(const std::string& pRef) const { return GetFakeObjective(pRef, 0); }

  const std::vector<library::ValueDictionaryPtr>& AchievementContexti() const { return achievementContexti; }
  int32_t TotalAchieved() const { return totalAchieved; }
  bool HasPassedStates() const { return hasPassedStates; }
  bool HasPassedDisplays() const { return hasPassedDisplays; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;

 private:
  void ResolveServices();
  void Rebuild(std::shared_ptr<achievement::AchievementSharedData> pRecord);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::DataContainer<achievement::AchievementSharedData>> container;
  std::vector<data::AchievementData> allAchievements;
  bool hasReadAchievements = false;
  std::vector<library::ValueDictionaryPtr> achievementContexti;
  library::ValueDictionaryPtr achievementContext;
  int32_t totalAchieved = 0;
  bool hasPassedStates = false;
  bool hasPassedDisplays = false;
};

}  // namespace vyk::quillon::tasks
