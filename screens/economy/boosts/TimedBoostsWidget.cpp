#include "screens/economy/boosts/TimedBoostsWidget.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon::boosts {

TimedBoostsSteps* TimedBoostsWidget::Steps() {
  // Null services are resolved from the game container.
  if (!steps) steps = std::make_unique<TimedBoostsSteps>(nullptr, nullptr, nullptr);
  steps->Context = Context ? Context.Get() : GetComponent<UIModelContextBase>();
  steps->MaxItemsDisplayed = MaxItemsDisplayed;
  return steps.get();
}

void TimedBoostsWidget::Awake() { Steps(); }
void TimedBoostsWidget::OnEnable() { Steps()->OnEnable(); }
void TimedBoostsWidget::OnDisable() {
  if (steps) steps->OnDisable();
}
void TimedBoostsWidget::OnDestroy() { steps.reset(); }

void TimedBoostsWidget::OpenTimedBoosts() { Steps()->OpenTimedBoosts(); }

const std::vector<TimedBoost>& TimedBoostsWidget::CachedBoosts() const {
  static const std::vector<TimedBoost> none;
  return steps ? steps->cachedBoosts : none;
}

}  // namespace vyk::quillon::boosts
