#pragma once
// TimedBoostsSteps: the logic of the HUD's timed-boosts panel over its model context.
//
//   - OnEnable subscribes to the boost record (and shows it at once); OnDisable unsubscribes.
//   - On each change: more than MaxItemsDisplayed timed boosts are ordered by remaining time,
//     soonest first (ties keep the record's order), the first MaxItemsDisplayed go under
//     "timedBoosts" and the number of the others under "HiddenTimedBoostCount"; otherwise all,
//     in the record's order, and 0.
//   - OpenTimedBoosts opens the "TimedBoostPopup" content ("Popup", gestures blocked) on the
//     current game stack with {"timedBoosts": every cached boost}, in the panel's order.
//   A boost's display dictionary comes from Converter; the default one is the shared timed
//   boost converter (ModelContextExtensions): "description" (the boost package's description
//   with the boost's amounts filled in), "display" (that package) and "elapsedTime" (its
//   countdown).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "data/core/BoostSharedData.h"

namespace vyk::quillon {

class IGameData;
class IWindowUIManager;
class UIModelContextBase;

namespace boosts {

class TimedBoostsSteps {
 public:
  static constexpr const char* TIMED_BOOSTS_KEY = "timedBoosts";
  static constexpr const char* HIDDEN_COUNT_KEY = "HiddenTimedBoostCount";
  static constexpr const char* POPUP_CONTENT = "TimedBoostPopup";
  static constexpr const char* DESCRIPTION_KEY = "description";
  static constexpr const char* ELAPSED_TIME_KEY = "elapsedTime";
  // The icon of the boost's display package ("display").
  static constexpr const char* ICON_KEY = "display/Icon";

  using Converter = std::function<library::ValueDictionaryPtr(const TimedBoost&)>;

  // Unset services are resolved from the game container.
  TimedBoostsSteps(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<IWindowUIManager> pWindows);
  ~TimedBoostsSteps();
  TimedBoostsSteps(const TimedBoostsSteps&) = delete;
  TimedBoostsSteps& operator=(const TimedBoostsSteps&) = delete;

  void OnEnable();
  void OnDisable();
  void OpenTimedBoosts();
  void OnBoostsChanged(const std::shared_ptr<BoostSharedData>& pBoosts);

  UIModelContextBase* Context = nullptr;
  int32_t MaxItemsDisplayed = 3;
  std::vector<TimedBoost> cachedBoosts;
  Converter ToDisplay;

 private:
  library::ValueListPtr DisplayList(size_t pCount) const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  library::DataContainer<BoostSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace boosts
}  // namespace vyk::quillon
