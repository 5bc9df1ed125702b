/*
 * Feeds two card lists, one of player tasks and one of achievements, from records in the data
 * centre. Starting to populate finds the services, subscribes to the record's container and builds
 * at once; each later change rebuilds the whole list until populating ends. The task list picks
 * ready-made cards out of its record, while the achievement list makes a card per table row,
 * filters and sorts. Both set a summary value on the root before they hand over the cards. A
 * copied list takes the settings and services but not the subscription, so it has to be started
 * itself.
 */
#include "social/quests/tasks/TaskCardLists.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "data/core/AchievementGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"
#include "social/quests/QuestCards.h"
#include "social/quests/objectives/ObjectiveDisplay.h"

namespace vyk::quillon::tasks {

using library::Value;
using quests::QuestCards;

namespace {

const char* const ALL_TASKS = "allTasks";
const char* const OBJECTIVE_INFO = "objectiveInfo";
const char* const CURRENT_STATE = "currentState";
const char* const COMPLETED = "Completed";

// The progress with its mantissa rounded to 20 bits: a monotone key, so two progresses that
// agree to about one part in a million share it. NaN counts as no progress.
double ProgressKey(double pProgress) {
  // A NaN compares false both ways, which would break the ordering the sort relies on.
  if (std::isnan(pProgress) || pProgress == 0) return 0;
  int exponent = 0;
  // The mantissa's size lies in [0.5, 1), so scaling by 2^20 and rounding keeps 20 bits. For 0.3
  // it is 0.6 with exponent -1: 629145.6 rounds to 629146, and the float 0.3F gives 629145.625 and
  // so the same key. Comparing rounded keys stays transitive, which a "nearly equal" test between
  // two values would not.
  const double mantissa = std::frexp(pProgress, &exponent);
  return std::ldexp(std::round(std::ldexp(mantissa, 20)), exponent - 20);
}

// A card without the info dictionary, or whose progress is missing or not a number, counts as 0
// and so sorts with the untouched ones.
double ProgressOf(const library::ValueDictionary& pCard) {
  const auto info = pCard.find(OBJECTIVE_INFO);
  if (info == pCard.end()) return 0;
  const auto& dictionary = info->second.AsDictionary();
  if (!dictionary) return 0;
  const auto progress = dictionary->find("progress");
  double value = 0;
  if (progress == dictionary->end() || !progress->second.TryConvertTo(value)) return 0;
  return value;
}

int32_t IndexOf(const library::ValueDictionary& pCard) {
  const auto index = pCard.find("index");
  return index == pCard.end() ? 0 : index->second.TryToInt32().value_or(0);
}

// Only the exact text counts; a missing state or a value of another type makes the card
// unfinished.
bool IsCompletedCard(const library::ValueDictionary& pCard) {
  const auto state = pCard.find(CURRENT_STATE);
  const std::string* text = state == pCard.end() ? nullptr : state->second.GetIf<std::string>();
  return text != nullptr && *text == COMPLETED;
}

template <class T>
int Order(const T& a, const T& b) {
  // Gives -1, 0 or 1: for a = 2 and b = 5 it is 0 - 1 = -1, so a goes first. With bools, false
  // goes before true.
  return (b < a) - (a < b);
}

}  // namespace

// --- task list ------------------------------------------------------------------------------------

PlayerTasksBackpack::PlayerTasksBackpack(const PlayerTasksBackpack& pOther)
    : Cloneable(pOther),
      BackpackHasCollectiblePlayerTasksKey(pOther.BackpackHasCollectiblePlayerTasksKey),
      DisplayFilterList(pOther.DisplayFilterList),
      dataCenter(pOther.dataCenter),
      gameData(pOther.gameData) {}

// The subscription refers to this object, so it has to end before the object does.
PlayerTasksBackpack::~PlayerTasksBackpack() { OnEndPopulating(); }

void PlayerTasksBackpack::SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) {
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
}

// Fills only the services that are still empty, so those given through SetServices win. Without a
// game container they stay as they are.
void PlayerTasksBackpack::ResolveServices() {
  di::Container* services = library::GameContainer::Container();
  if (services == nullptr) return;
  if (!dataCenter) dataCenter = services->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = services->TryResolve<IGameData>();
}

void PlayerTasksBackpack::OnStartPopulating() {
  ResolveServices();
  // A held container means the subscription is active, so a repeated start does not subscribe
  // twice. OnEndPopulating resets it, which allows a new start.
  if (!dataCenter || container) return;
  container = dataCenter->GetDataContainer<PlayerTaskSharedData>(PlayerTaskSharedData::KEY);
  container->SubscribeOnDataChanged(library::DataContainer<PlayerTaskSharedData>::Callback::From(this, &PlayerTasksBackpack::Rebuild));
  Rebuild(container->Data());
}

void PlayerTasksBackpack::OnEndPopulating() {
  if (!container) return;
  container->UnsubscribeOnDataChanged(library::DataContainer<PlayerTaskSharedData>::Callback::From(this, &PlayerTasksBackpack::Rebuild));
  container.reset();
}

// Builds once from the current record without subscribing, so later changes do not reach the list
// through this path.
void PlayerTasksBackpack::OnSetCustomDataPopulation() {
  ResolveServices();
  if (dataCenter) Rebuild(dataCenter->GetData<PlayerTaskSharedData>(PlayerTaskSharedData::KEY));
}

void PlayerTasksBackpack::Rebuild(std::shared_ptr<PlayerTaskSharedData> pRecord) {
  // 1. At least one task waits to be claimed.
  SetDataToRoot(BackpackHasCollectiblePlayerTasksKey, Value(pRecord && pRecord->NumberOfCurrentObjective(std::string(), true) > 0));
  // 2. The row entries of "allTasks"; none when the key is missing or holds something else.
  taskContexti.clear();
  library::ValueListPtr rows;
  if (pRecord) {
    const auto& collection = pRecord->ModelContextCollection();
    if (const auto found = collection.find(ALL_TASKS); found != collection.end()) rows = found->second.AsList();
  }
  // 3. The entries whose display package passes the filter (all of them without a filter).
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (rows) {
    for (const Value& row : *rows) {
      const library::ValueDictionaryPtr& entry = row.AsDictionary();
      // An element that is not a dictionary is dropped, even when no filter is set.
      if (!entry) continue;
      if (!DisplayFilterList.empty()) {
        std::string reference;
        if (const auto name = entry->find("Reference"); name != entry->end()) name->second.TryConvertTo(reference);
        // The look-up returns a reference, so the package is null only when the package table
        // itself is missing; CheckDisplayFiltered then decides about the null.
        const data::DisplayPackageData* package = packages ? &packages->GetFromName(reference) : nullptr;
        if (!BackpackUtil::CheckDisplayFiltered(package, DisplayFilterList)) continue;
      }
      // Adds the pointer, not a copy: the card stays shared with the record, and changing it here
      // would change it there too.
      taskContexti.push_back(entry);
    }
  }
  // 4.
  SetData(taskContexti);
}

// --- achievement list -----------------------------------------------------------------------------

AchievementBackpack::AchievementBackpack(const AchievementBackpack& pOther)
    : Cloneable(pOther),
      BackpackTotalAchievedKey(pOther.BackpackTotalAchievedKey),
      IsCompleted(pOther.IsCompleted),
      AnyProgress(pOther.AnyProgress),
      NoProgress(pOther.NoProgress),
      DisplayFilterList(pOther.DisplayFilterList),
      dataCenter(pOther.dataCenter),
      gameData(pOther.gameData),
      conditionEvaluator(pOther.conditionEvaluator) {}

// Ends the subscription, which refers to this object, before the object goes.
AchievementBackpack::~AchievementBackpack() { OnEndPopulating(); }

void AchievementBackpack::SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                      std::shared_ptr<IConditionEvaluator> pConditionEvaluator) {
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  conditionEvaluator = std::move(pConditionEvaluator);
}

void AchievementBackpack::ResolveServices() {
  di::Container* services = library::GameContainer::Container();
  if (services == nullptr) return;
  if (!dataCenter) dataCenter = services->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = services->TryResolve<IGameData>();
  if (!conditionEvaluator) conditionEvaluator = services->TryResolve<IConditionEvaluator>();
}

void AchievementBackpack::OnStartPopulating() {
  ResolveServices();
  // The rows are copied once. The flag is set only when the table was there, so a start that came
  // too early tries again next time; this runs before the container check for that reason.
  if (!hasReadAchievements) {
    if (const auto table = gameData ? gameData->Achievement() : nullptr) {
      allAchievements = table->GetAll();
      hasReadAchievements = true;
    }
  }
  if (!dataCenter || container) return;
  container = dataCenter->GetDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY);
  container->SubscribeOnDataChanged(
      library::DataContainer<achievement::AchievementSharedData>::Callback::From(this, &AchievementBackpack::Rebuild));
  Rebuild(container->Data());
}

void AchievementBackpack::OnEndPopulating() {
  if (!container) return;
  container->UnsubscribeOnDataChanged(
      library::DataContainer<achievement::AchievementSharedData>::Callback::From(this, &AchievementBackpack::Rebuild));
  container.reset();
}

// Unlike OnStartPopulating this neither subscribes nor reads the table; it works with the rows
// that allAchievements already holds.
void AchievementBackpack::OnSetCustomDataPopulation() {
  ResolveServices();
  if (dataCenter) Rebuild(dataCenter->GetData<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY));
}

bool AchievementBackpack::HasPastFilters(bool pIsCompleted, const objectives::IObjective* pObjective,
                                         const data::DisplayPackageData* pPackage) {
  const int64_t progress = pObjective != nullptr ? pObjective->CurrentProgress() : 0;
  // A completed row depends on IsCompleted alone. An unfinished one with progress 3 needs
  // AnyProgress, and one with progress 0 or no objective needs NoProgress. With all three switches
  // off no row passes.
  hasPassedStates = (IsCompleted && pIsCompleted) || (AnyProgress && !pIsCompleted && pObjective != nullptr && progress > 0) ||
                    (NoProgress && !pIsCompleted && (pObjective == nullptr || progress == 0));
  hasPassedDisplays = BackpackUtil::CheckDisplayFiltered(pPackage, DisplayFilterList);
  return hasPassedStates && hasPassedDisplays;
}

// Makes a substitute objective at the player's current level, for rows the record has no objective
// for.
std::shared_ptr<objectives::IObjective> AchievementBackpack::GetFakeObjective(const std::string& pObjectiveRef, float pProgress) const {
  const int32_t level = QuestCards::PlayerLevel(gameData.get(), dataCenter.get());
  return QuestCards::MakeObjective(gameData.get(), pObjectiveRef, level, pProgress, conditionEvaluator.get());
}

// A negative result puts a first. Unfinished cards at 0.2 and 0.7 and a completed one, all with an
// objective, end up as 0.7, 0.2, completed. A null card is compared as an empty one.
int AchievementBackpack::AchievementSort(const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) {
  static const library::ValueDictionary none;
  const library::ValueDictionary& x = a ? *a : none;
  const library::ValueDictionary& y = b ? *b : none;
  // 1. Cards with an objective first.
  const bool infoX = x.count(OBJECTIVE_INFO) != 0;
  const bool infoY = y.count(OBJECTIVE_INFO) != 0;
  // The flags are negated because Order puts false first. Two cards without an objective compare
  // equal, and the stable sort keeps them in table order.
  if (!infoX || !infoY) return Order(!infoX, !infoY);
  // 2. Unfinished before completed.
  const bool doneX = IsCompletedCard(x);
  const bool doneY = IsCompletedCard(y);
  if (doneX != doneY) return doneX ? 1 : -1;
  // 3. Completed: table order.
  if (doneX) return Order(IndexOf(x), IndexOf(y));
  // 4. Unfinished: more progress first, then table order.
  const double keyX = ProgressKey(ProgressOf(x));
  const double keyY = ProgressKey(ProgressOf(y));
  // The signs are reversed against Order, since the larger key has to come first.
  if (keyX != keyY) return keyX > keyY ? -1 : 1;
  return Order(IndexOf(x), IndexOf(y));
}

void AchievementBackpack::Rebuild(std::shared_ptr<achievement::AchievementSharedData> pRecord) {
  // 1.
  achievementContexti.clear();
  totalAchieved = 0;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // 2.
  for (size_t i = 0; i < allAchievements.size(); ++i) {
    const data::AchievementData& row = allAchievements[i];
    const data::DisplayPackageData* package = packages ? &packages->GetFromAchievementId(row.Id) : nullptr;
    std::shared_ptr<objectives::IObjective> objective = pRecord ? pRecord->GetObjectiveOfAchievement(row.Id) : nullptr;
    const bool isCompleted = pRecord && pRecord->IsComplete(row.Id);
    // The record's own objective has priority. A substitute starts at 1 for a completed row and at
    // 0 otherwise, so its progress agrees with the state shown.
    if (!objective) objective = GetFakeObjective(row.ObjectiveRef.value_or(std::string()), isCompleted ? 1.0F : 0.0F);
    // Filtering comes before the card is built and counted, so totalAchieved covers only completed
    // rows that are listed: with IsCompleted off it stays 0, however many are done.
    if (!HasPastFilters(isCompleted, objective.get(), package)) continue;
    // Each row needs a new dictionary because the list keeps the pointer. The index written next
    // is the row's place in the table, not in the filtered list: if rows 0 and 2 pass, their cards
    // carry 0 and 2.
    achievementContext = std::make_shared<library::ValueDictionary>();
    (*achievementContext)["index"] = Value(static_cast<int32_t>(i));
    (*achievementContext)["Display"] = package ? QuestCards::PackageContents(*package) : Value();
    (*achievementContext)["rewards"] = Value(QuestCards::RewardsDisplay(row.GetRewards(), gameData.get()));
    // Even the substitute can be null; the card then lacks the objective entries and sorts behind
    // those that have them.
    if (objective) {
      const data::Objective* objectiveRow = objective->Data();
      // Objectives with a parent share the parent's display; the others are looked up by their own
      // reference.
      const std::string group = objectiveRow && objectiveRow->ParentReference ? *objectiveRow->ParentReference : objective->DataReference();
      (*achievementContext)["objectiveDisplay"] = packages ? QuestCards::PackageContents(packages->GetFromObjectiveName(group)) : Value();
      (*achievementContext)[OBJECTIVE_INFO] = Value(objectives::ObjectiveDisplay::ToModelContext(objective.get(), gameData.get()));
    }
    (*achievementContext)[CURRENT_STATE] = Value(std::string(isCompleted ? COMPLETED : "Default"));
    if (isCompleted) ++totalAchieved;
    achievementContexti.push_back(achievementContext);
  }
  // 3.
  SetDataToRoot(BackpackTotalAchievedKey, Value(totalAchieved));
  // 4.
  std::stable_sort(achievementContexti.begin(), achievementContexti.end(),
                   [](const library::ValueDictionaryPtr& a, const library::ValueDictionaryPtr& b) { return AchievementSort(a, b) < 0; });
  // Handed over only after sorting, so the list receives the cards in their final order.
  SetData(achievementContexti);
}

}  // namespace vyk::quillon::tasks
