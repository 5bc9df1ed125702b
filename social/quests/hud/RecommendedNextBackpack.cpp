/*
 * Builds cards for a chain of actions in a coroutine that can pause between cards. Starting the
 * population loads the actions, subscribes to the shared record and builds a first list; each
 * later change of the record enters OnQuestSharedDataChanged, which stops the running routine and
 * starts Populate afresh. Populate finds the current action, writes the header, collects cards in
 * two lists and publishes them through SetData. Each run has its own alive flag, shared with
 * StopPopulating, which it checks after every pause before touching the lists again.
 */
#include "social/quests/hud/RecommendedNextBackpack.h"

#include "app/runtime/GameContainer.h"
#include "data/core/AchievementGameData.h"
#include "platform/di/Container.h"
#include "social/quests/QuestCards.h"
#include "social/quests/objectives/ObjectiveDisplay.h"

namespace vyk::quillon::recommended {

using library::Value;
using quests::QuestCards;

namespace {

std::string RefOf(const data::RecommendedNextAction& pAction) { return pAction.ObjectiveRef.value_or(std::string()); }

// The position of the first objective of the list whose data reference is pReference; -1 for none.
int FirstMatching(const std::vector<std::shared_ptr<SimObjective>>& pObjectives, const std::string& pReference) {
  for (size_t k = 0; k < pObjectives.size(); ++k) {
    // Empty entries are skipped, and with duplicate references the earliest position wins.
    if (pObjectives[k] && pObjectives[k]->DataReference() == pReference) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

// Copies settings and services only. The subscription, the loaded actions, the card lists and the
// routine stay with the source, so the copy starts idle and loads its own actions when it is
// populated.
RecommendedNextBackpack::RecommendedNextBackpack(const RecommendedNextBackpack& pOther)
    : Cloneable(pOther),
      IsCollected(pOther.IsCollected),
      IsCompleted(pOther.IsCompleted),
      IsCurrent(pOther.IsCurrent),
      IsFuture(pOther.IsFuture),
      waitTime(pOther.waitTime),
      breakCount(pOther.breakCount),
      dataCenter(pOther.dataCenter),
      gameData(pOther.gameData),
      conditionEvaluator(pOther.conditionEvaluator),
      mainLoop(pOther.mainLoop) {}

// Unsubscribes before stopping the routine, so a record change can neither reach a destroyed
// object nor start another run.
RecommendedNextBackpack::~RecommendedNextBackpack() {
  OnEndPopulating();
  StopPopulating();
}

void RecommendedNextBackpack::OnDestroy() {
  BackpackBase::OnDestroy();
  StopPopulating();
}

void RecommendedNextBackpack::SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                          std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                                          std::shared_ptr<library::IMainLoopUtility> pMainLoop) {
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  conditionEvaluator = std::move(pConditionEvaluator);
  mainLoop = std::move(pMainLoop);
}

// Fills only the empty slots, so services given through SetServices take precedence over the
// container's.
void RecommendedNextBackpack::ResolveServices() {
  di::Container* services = library::GameContainer::Container();
  if (services == nullptr) return;
  if (!dataCenter) dataCenter = services->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = services->TryResolve<IGameData>();
  if (!conditionEvaluator) conditionEvaluator = services->TryResolve<IConditionEvaluator>();
  if (!mainLoop) mainLoop = services->TryResolve<library::IMainLoopUtility>();
}

void RecommendedNextBackpack::OnStartPopulating() {
  ResolveServices();
  // The flag is set only once a table was found; without one, the next start of the population
  // looks again.
  if (!hasActions) {
    if (const auto table = gameData ? gameData->Recommended() : nullptr) {
      actions = table->GetAllNextActions();
      hasActions = true;
    }
  }
  // A container already held means the subscription exists; going on would subscribe a second
  // time.
  if (!dataCenter || container) return;
  container = dataCenter->GetDataContainer<RecommendedSharedData>(RecommendedSharedData::KEY);
  container->SubscribeOnDataChanged(
      library::DataContainer<RecommendedSharedData>::Callback::From(this, &RecommendedNextBackpack::OnQuestSharedDataChanged));
  // The present record is passed in by hand, so the first list does not have to wait for a change.
  OnQuestSharedDataChanged(container->Data());
}

void RecommendedNextBackpack::OnEndPopulating() {
  if (!container) return;
  // The callback is rebuilt from the same object and method as in OnStartPopulating, so that it
  // matches the subscribed one.
  container->UnsubscribeOnDataChanged(
      library::DataContainer<RecommendedSharedData>::Callback::From(this, &RecommendedNextBackpack::OnQuestSharedDataChanged));
  container.reset();
}

// Builds once from the record as it stands, without subscribing to later changes.
void RecommendedNextBackpack::OnSetCustomDataPopulation() {
  ResolveServices();
  if (dataCenter) OnQuestSharedDataChanged(dataCenter->GetData<RecommendedSharedData>(RecommendedSharedData::KEY));
}

void RecommendedNextBackpack::StopPopulating() {
  // The routine holds its own pointer to this flag, so the value must be set to false before the
  // pointer here is dropped; a reset alone would leave the routine believing it is alive.
  if (routineAlive) *routineAlive = false;
  routineAlive.reset();
  if (currentPopulate && mainLoop) mainLoop->StopRoutine(currentPopulate);
  currentPopulate = {};
  running = false;
}

void RecommendedNextBackpack::OnQuestSharedDataChanged(std::shared_ptr<RecommendedSharedData> pRecord) {
  StopPopulating();
  routineAlive = std::make_shared<bool>(true);
  if (mainLoop) {
    // The record is copied here rather than moved, because the fallback below still needs it when
    // no routine was started.
    currentPopulate = mainLoop->StartRoutine(Populate(pRecord, routineAlive));
    if (currentPopulate) return;
    // No routine runner: nothing has run; the list is built at once below.
  }
  engine::Routine routine = Populate(std::move(pRecord), routineAlive);
  // Without a main loop the pauses are skipped: the whole list is built now.
  while (!routine.IsDone()) routine.Step();
}

std::shared_ptr<SimObjective> RecommendedNextBackpack::GetSimObjective(const data::RecommendedNextAction& pAction, bool pSetCompleted) const {
  const int32_t level = QuestCards::PlayerLevel(gameData.get(), dataCenter.get());
  // A fraction of 1.0 fills the whole scaled target; 0.0 leaves the objective without any
  // evaluated progress.
  return QuestCards::MakeObjective(gameData.get(), RefOf(pAction), level, pSetCompleted ? 1.0 : 0.0, conditionEvaluator.get());
}

library::ValueDictionaryPtr RecommendedNextBackpack::GetItemContext(std::shared_ptr<SimObjective> pObjective,
                                                                    const data::RecommendedNextAction& pAction,
                                                                    const std::string& pState) const {
  // 1.
  if (!pObjective) pObjective = GetSimObjective(pAction, pState == STATE_COLLECTED);
  // 2.
  library::ValueDictionaryPtr card = objectives::ObjectiveDisplay::ToModelContext(pObjective.get(), gameData.get());
  // 3.
  (*card)["rewards"] = Value(QuestCards::RewardsDisplay(pAction.GetRewards(), gameData.get()));
  (*card)["state"] = Value(pState);
  // 4.
  if (pObjective) {
    const Value row = pObjective->Data() ? Value::Record(std::make_shared<data::Objective>(*pObjective->Data())) : Value();
    // try_emplace keeps a key that the display dictionary already has, whereas "rewards" and
    // "state" above are overwritten.
    card->try_emplace("objectiveData", row);
    card->try_emplace("Context", row);
    card->try_emplace("objectiveProgress", Value(pObjective->CurrentProgress()));
    card->try_emplace("objectiveScaledTarget", Value(pObjective->ScaledTarget()));
  }
  return card;
}

bool RecommendedNextBackpack::IsBreakTime() const {
  if (breakCount < 1) return false;
  const int64_t made = static_cast<int64_t>(recommendedContexti.size() + recommendedCollectedContexti.size());
  // Counts the cards of both lists, collected ones included. With breakCount 10 it is true at 9,
  // 19 and 29 cards.
  return (made + 1) % breakCount == 0;
}

engine::Routine RecommendedNextBackpack::Break() {
  SetData(recommendedContexti);
  co_await engine::WaitForSeconds{waitTime};
}

engine::Routine RecommendedNextBackpack::Populate(std::shared_ptr<RecommendedSharedData> pRecord, std::shared_ptr<bool> pAlive) {
  running = true;
  // 1.
  recommendedContexti.clear();
  recommendedCollectedContexti.clear();
  // 2.
  static const std::vector<std::shared_ptr<SimObjective>> nothing;
  // A local copy, so the list this run works from stays the same across its pauses.
  const std::vector<std::shared_ptr<SimObjective>> uncollected = pRecord ? pRecord->GetNotCollectedList() : nothing;
  std::shared_ptr<SimObjective> current = pRecord ? pRecord->GetCurrentObjective() : nullptr;
  const int count = static_cast<int>(actions.size());
  // Stays -1 when there is no current objective or no action names it; the steps below read that
  // as no current action.
  int c = -1;
  if (current) {
    for (int i = 0; i < count; ++i) {
      if (RefOf(actions[static_cast<size_t>(i)]) == current->DataReference()) {
        c = i;
        break;
      }
    }
  }
  const auto isUncollected = [&uncollected](const data::RecommendedNextAction& pAction) {
    return FirstMatching(uncollected, RefOf(pAction)) >= 0;
  };
  // 3. The header.
  library::ValueDictionaryPtr header;
  if (!uncollected.empty()) {
    const std::string first = uncollected.front() ? uncollected.front()->DataReference() : std::string();
    for (const auto& action : actions) {
      if (RefOf(action) == first) {
        header = GetItemContext(uncollected.front(), action, STATE_COMPLETED);
        break;
      }
    }
  } else if (current && c >= 0 && c < count) {
    header = GetItemContext(current, actions[static_cast<size_t>(c)], STATE_CURRENT);
  }
  if (header) {
    if (UIModelContextBase* context = Context.Get()) context->SetValues(*header);
  }
  // 4.
  if (!IsCollected && !IsCompleted && !IsCurrent && !IsFuture) {
    // With all four filters off, only the header is written and SetData is not called.
    running = false;
    co_return;
  }
  // 5. Past the finished actions; with no current action there is nothing to move from.
  if (c >= 0) {
    int i = c;
    while (i < count && isUncollected(actions[static_cast<size_t>(i)])) ++i;
    // Example: with actions A, B, C, D, current B, and B and C uncollected, c moves from 1 to 3.
    // The old objective belongs to B, so it is dropped and D's card gets a fresh one. If every
    // action from c onwards is uncollected, i reaches count and c stays where it was.
    if (i < count && i != c) {
      c = i;
      current = nullptr;
    }
  }
  // 6. The actions before the current one.
  for (int i = 0; (IsCollected || IsCompleted) && i < c; ++i) {
    const auto& action = actions[static_cast<size_t>(i)];
    // The position decides the state: found among the uncollected objectives means completed, not
    // found means already collected.
    const int k = FirstMatching(uncollected, RefOf(action));
    if (k >= 0 && IsCompleted) {
      recommendedContext = GetItemContext(uncollected[static_cast<size_t>(k)], action, STATE_COMPLETED);
      recommendedContexti.push_back(recommendedContext);
      if (IsBreakTime()) {
        co_await Break();
        // After a pause the lists may belong to a newer run, or the backpack may be gone. Only the
        // flag in the routine's own frame is read here, and running is left alone because a newer
        // run may have set it.
        if (!*pAlive) co_return;
      }
    }
    if (k < 0 && IsCollected) {
      recommendedContext = GetItemContext(nullptr, action, STATE_COLLECTED);
      recommendedCollectedContexti.push_back(recommendedContext);
      if (IsBreakTime()) {
        co_await Break();
        if (!*pAlive) co_return;
      }
    }
  }
  // 7. The current action.
  if (IsCurrent && c >= 0 && c < count) {
    // A null current, left by the move past finished actions, makes GetItemContext build a new
    // objective for this card.
    recommendedContext = GetItemContext(current, actions[static_cast<size_t>(c)], STATE_CURRENT);
    recommendedContexti.push_back(recommendedContext);
  }
  if (IsBreakTime()) {
    co_await Break();
    if (!*pAlive) co_return;
  }
  // 8. The actions after it.
  for (int j = c + 1; IsFuture && j < count; ++j) {
    const auto& action = actions[static_cast<size_t>(j)];
    // With c at -1 the loop starts at 0, so every action is listed here, as completed or future.
    recommendedContext = GetItemContext(nullptr, action, isUncollected(action) ? STATE_COMPLETED : STATE_FUTURE);
    recommendedContexti.push_back(recommendedContext);
    if (IsBreakTime()) {
      co_await Break();
      if (!*pAlive) co_return;
    }
  }
  // 9.
  recommendedContexti.insert(recommendedContexti.end(), recommendedCollectedContexti.begin(), recommendedCollectedContexti.end());
  // Publishes the full list, the first time the collected cards are included; they were appended
  // last to keep them behind the others.
  SetData(recommendedContexti);
  running = false;
}

}  // namespace vyk::quillon::recommended
