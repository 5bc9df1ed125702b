/*
 * Keeps a cached list of timed boosts in step with the shared boost record and publishes it to a
 * model context. A change arrives through the listener, refreshes and, when needed, sorts the
 * cache, then writes the short list and the hidden count; the popup reads the same cache. Context
 * and MaxItemsDisplayed must be set before OnEnable, since enabling can deliver the first record
 * straight away.
 */
#include "screens/economy/boosts/TimedBoostsSteps.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "data/core/GameUtil.h"
#include "economy/production/ResolvedService.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon::boosts {

using library::Value;

TimedBoostsSteps::TimedBoostsSteps(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                   std::shared_ptr<IWindowUIManager> pWindows)
    : dataCenter(ResolvedService(std::move(pDataCenter))),
      gameData(ResolvedService(std::move(pGameData))),
      windowUIManager(ResolvedService(std::move(pWindows))),
      listener(decltype(listener)::From(this, &TimedBoostsSteps::OnBoostsChanged)) {
  ToDisplay = [data = gameData](const TimedBoost& pBoost) { return ModelContextExtensions::ToModelContext(pBoost, data.get()); };
}

TimedBoostsSteps::~TimedBoostsSteps() { OnDisable(); }

void TimedBoostsSteps::OnEnable() {
  if (subscribed || !dataCenter) return;
  subscribed = true;
  GameUtil::RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, listener, true, dataCenter.get());
}

void TimedBoostsSteps::OnDisable() {
  if (!subscribed) return;
  // Cleared before the call, so if unregistering throws, the destructor's own OnDisable returns
  // early instead of throwing again.
  subscribed = false;
  GameUtil::UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, listener, dataCenter.get());
}

library::ValueListPtr TimedBoostsSteps::DisplayList(size_t pCount) const {
  auto list = std::make_shared<library::ValueList>();
  for (size_t i = 0; i < std::min(pCount, cachedBoosts.size()); ++i) {
    list->emplace_back(ToDisplay ? ToDisplay(cachedBoosts[i]) : nullptr);
  }
  return list;
}

void TimedBoostsSteps::OnBoostsChanged(const std::shared_ptr<BoostSharedData>& pBoosts) {
  cachedBoosts = pBoosts ? pBoosts->GetTimedBoosts() : std::vector<TimedBoost>{};
  // A negative limit counts as 0: nothing is listed and the boosts are all counted as hidden.
  const size_t shown = static_cast<size_t>(std::max(MaxItemsDisplayed, 0));
  int32_t hidden = 0;
  if (cachedBoosts.size() > shown) {
    // The remaining times are read once, so the clock cannot move under the sort.
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < cachedBoosts.size(); ++i) order.emplace_back(cachedBoosts[i].ElapsedTime().Remaining(), i);
    // Only the times are compared; the index then picks the boost. With a limit of 3 and remaining
    // times 50, 10, 40, 10, 30 the indices come out as 1, 3, 4, 2, 0 and hidden is 2.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TimedBoost> sorted;
    sorted.reserve(order.size());
    for (const auto& [remaining, index] : order) sorted.push_back(cachedBoosts[index]);
    cachedBoosts = std::move(sorted);
    hidden = static_cast<int32_t>(std::min<size_t>(cachedBoosts.size() - shown, INT32_MAX));
  }
  // The cache is already updated here, so the popup can list the boosts even with no context.
  if (Context == nullptr) return;
  Context->SetValue(TIMED_BOOSTS_KEY, Value(DisplayList(shown)));
  Context->SetValue(HIDDEN_COUNT_KEY, Value(hidden));
}

void TimedBoostsSteps::OpenTimedBoosts() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto content = std::make_shared<library::ValueDictionary>();
  // Converted at opening; a later change is written to Context, not to this dictionary.
  content->insert_or_assign(TIMED_BOOSTS_KEY, Value(DisplayList(cachedBoosts.size())));
  stack->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, POPUP_CONTENT, std::move(content)));
}

}  // namespace vyk::quillon::boosts
