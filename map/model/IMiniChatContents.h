#pragma once
// IMiniChatContents: the one operation of the HUD mini chat the map service calls, after the
// local player's realm transfer is applied (the mini chat lives in a higher layer).
//
// Main thread only.

namespace vyk::quillon {

class IMiniChatContents {
 public:
  virtual ~IMiniChatContents() = default;
  // Refills the mini chat from the newest stored realm, alliance and personal chat events.
  virtual void InitMiniChatContents() = 0;
};

}  // namespace vyk::quillon
