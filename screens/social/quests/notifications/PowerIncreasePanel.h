#pragma once
// PowerIncreasePanel: the animation of the notification overlay's power panel
// (MightIncreaseContext). The overlay shows the panel when it announces a rise of the player's
// power; each showing plays the animation on game time:
//   - GrantDelay seconds after the panel is shown, the power icons fly from the panel to the
//     power counter (NotificationOverlayUI::GrantPowerGraphics of the overlay above the panel),
//     once per showing;
//   - ShowSeconds after the panel is shown, the panel hides itself, so that the next rise can be
//     announced (an announcement finds the panel hidden).
// A panel outside an overlay hides without flying anything.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::quillon {

class PowerIncreasePanel final : public engine::Cloneable<PowerIncreasePanel> {
 public:
  PowerIncreasePanel() = default;
  PowerIncreasePanel(const PowerIncreasePanel& pOther)
      : Cloneable(pOther), GrantDelay(pOther.GrantDelay), ShowSeconds(pOther.ShowSeconds) {}
  PowerIncreasePanel& operator=(const PowerIncreasePanel&) = delete;

  // Scene settings, in seconds of game time from the showing.
  float GrantDelay = 0.5F;
  float ShowSeconds = 2.5F;

  bool HasGranted() const { return granted; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float elapsed = 0;
  bool granted = false;
};

}  // namespace vyk::quillon
