#pragma once
// TimedBoostsWidget: the HUD panel of the running timed boosts (see TimedBoostsSteps for what it
// shows). Its model context is the Context field, else the model context on its own object; its
// services are resolved from the game container when it is created.
//
//   - While enabled it follows the boost record (shown at once when it is enabled); disabled it
//     follows nothing, and a destroyed widget is never called.
//   - OpenTimedBoosts (the panel's button) opens the popup of every cached boost.
//   - A copy (a widget instantiated from its template) keeps MaxItemsDisplayed and nothing else.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "screens/economy/boosts/TimedBoostsSteps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::boosts {

class TimedBoostsWidget final : public engine::Cloneable<TimedBoostsWidget> {
 public:
  engine::Ref<UIModelContextBase> Context;
  int32_t MaxItemsDisplayed = 3;

  TimedBoostsWidget() = default;
  TimedBoostsWidget(const TimedBoostsWidget& pOther) : Cloneable(), MaxItemsDisplayed(pOther.MaxItemsDisplayed) {}
  TimedBoostsWidget& operator=(const TimedBoostsWidget&) = delete;

  void OpenTimedBoosts();
  // The boosts last shown, in the popup's order (empty before the first change).
  const std::vector<TimedBoost>& CachedBoosts() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TimedBoostsSteps* Steps();

  std::unique_ptr<TimedBoostsSteps> steps;
};

}  // namespace vyk::quillon::boosts
