#pragma once
// RecommendedNextBackpack: the whole chain of recommended next actions as cards, built from the
// recommended record ("VYK.Quillon.RecommendedSharedData") by a frame-stepped routine on the
// main-loop utility that publishes the partial list and pauses waitTime seconds (game time) at
// every break, and starts over at every change of the record while populating.
//
// Order of the published list: the completed-but-uncollected past actions, the current action,
// the actions after it (each "Completed" when an uncollected objective names it, else
// "Future"), then the collected past actions. A card is the display dictionary of its objective
// plus "objectiveData", "Context", "objectiveProgress", "objectiveScaledTarget" (where absent),
// "rewards" and "state" ("Collected", "Completed", "Current", "Future"). A card made without an
// objective shows a fresh one (complete for a collected action); an action whose objective
// names no objective row gets a card without the objective's keys.
//
// The header (the first uncollected action as "Completed", else the current action as
// "Current") is written key by key into the backpack's own context before the list.
//
// Breaks: after a card when (cards made + 1) is a multiple of breakCount (never when
// breakCount < 1); the collected cards are not part of a partial list. When uncollected
// objectives exist but no action matches the current objective, the current action is not
// moved past the finished ones (there is no action to start from).
//
// Lifetime: one routine at a time; ending the population leaves a running routine to finish;
// destroying the backpack stops it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "records/RecommendedGameDataStorage.h"
#include "social/quests/objectives/RecommendedManager.h"

namespace vyk::quillon::recommended {

class RecommendedNextBackpack : public engine::Cloneable<RecommendedNextBackpack, BackpackBase> {
 public:
  static constexpr const char* STATE_COLLECTED = "Collected";
  static constexpr const char* STATE_COMPLETED = "Completed";
  static constexpr const char* STATE_CURRENT = "Current";
  static constexpr const char* STATE_FUTURE = "Future";

  bool IsCollected = true;
  bool IsCompleted = true;
  bool IsCurrent = true;
  bool IsFuture = true;
  float waitTime = 0.1F;
  int32_t breakCount = 10;

  RecommendedNextBackpack() = default;
  RecommendedNextBackpack(const RecommendedNextBackpack& pOther);
  ~RecommendedNextBackpack() override;

  void SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<IConditionEvaluator> pConditionEvaluator, std::shared_ptr<library::IMainLoopUtility> pMainLoop);

  void OnQuestSharedDataChanged(std::shared_ptr<RecommendedSharedData> pRecord);
  library::ValueDictionaryPtr GetItemContext(std::shared_ptr<SimObjective> pObjective, const data::RecommendedNextAction& pAction,
                                             const std::string& pState) const;
  std::shared_ptr<SimObjective> GetSimObjective(const data::RecommendedNextAction& pAction, bool pSetCompleted) const;
  bool IsBreakTime() const;

  bool IsPopulating() const { return running; }
  const std::vector<data::RecommendedNextAction>& Actions() const { return actions; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;
  void OnDestroy() override;

 private:
  void ResolveServices();
  void StopPopulating();
  engine::Routine Populate(std::shared_ptr<RecommendedSharedData> pRecord, std::shared_ptr<bool> pAlive);
  engine::Routine Break();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::shared_ptr<library::DataContainer<RecommendedSharedData>> container;
  std::vector<data::RecommendedNextAction> actions;
  bool hasActions = false;
  std::vector<library::ValueDictionaryPtr> recommendedContexti;
  std::vector<library::ValueDictionaryPtr> recommendedCollectedContexti;
  library::ValueDictionaryPtr recommendedContext;
  engine::Coroutine currentPopulate;
  // Cleared when the running routine is stopped, so a stopped routine never touches the lists.
  std::shared_ptr<bool> routineAlive;
  bool running = false;
};

}  // namespace vyk::quillon::recommended
