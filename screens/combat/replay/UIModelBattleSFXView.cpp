/*
 * Turns a change of the bound key into a sound: the base view handles the update first, then the
 * last path segment of the text names the audio event.
 */
#include "screens/combat/replay/UIModelBattleSFXView.h"

#include "assets/audio/VYKAudio.h"

namespace vyk::quillon {

std::string_view UIModelBattleSFXView::EventName(std::string_view pText) {
  const size_t slash = pText.rfind('/');
  // "Battle/Hit" gives "Hit"; a text ending in "/" gives an empty name.
  return slash == std::string_view::npos ? pText : pText.substr(slash + 1);
}

void UIModelBattleSFXView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  std::string text;
  if (!pEventData.UnBoxValueAs(text) || text.empty()) return;
  VYKAudio::PlayEvent(std::string(EventName(text)), transform());
}

}  // namespace vyk::quillon
