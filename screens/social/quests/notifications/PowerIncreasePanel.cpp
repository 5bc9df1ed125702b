/*
 * Times one showing of the panel: enabling restarts the clock, and each frame then checks for the
 * single grant and for the hide.
 */
#include "screens/social/quests/notifications/PowerIncreasePanel.h"

#include "app/runtime/Time.h"
#include "platform/engine/GameObject.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"

namespace vyk::quillon {

void PowerIncreasePanel::OnEnable() {
  elapsed = 0;
  granted = false;
}

void PowerIncreasePanel::Update() {
  elapsed += library::Time::Default().DeltaTime();
  if (!granted && elapsed >= GrantDelay) {
    // Set before the lookup, so a panel without an overlay does not search again every frame.
    granted = true;
    if (auto* overlay = gameObject()->GetComponentInParent<NotificationOverlayUI>(true)) overlay->GrantPowerGraphics();
  }
  if (elapsed >= ShowSeconds) gameObject()->SetActive(false);
}

}  // namespace vyk::quillon
