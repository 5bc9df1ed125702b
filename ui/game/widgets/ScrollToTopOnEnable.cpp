/*
 * Puts the scroll view's content back at its origin on enable, searching for the view only while
 * none is cached.
 */
#include "ui/game/widgets/ScrollToTopOnEnable.h"

namespace vyk::quillon {

void ScrollToTopOnEnable::OnEnable() {
  if (cachedScrollContainer.Get() == nullptr) cachedScrollContainer = GetComponent<engine::ScrollRect>();
  engine::ScrollRect* scroll = cachedScrollContainer.Get();
  if (scroll == nullptr) return;
  if (engine::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0, 0});
}

}  // namespace vyk::quillon
