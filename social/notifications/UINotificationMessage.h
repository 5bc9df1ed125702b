#pragma once
// UINotificationMessage: a scene component holding one notification message; its text is the
// message (or, with LocalizeText, its text id). A StaticGameText on the same object fills it.
// Showing it through the notification overlay comes with the overlay.
//
// Main thread only.

#include <string>

#include "data/text/IStaticTextTargets.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class UINotificationMessage final : public engine::Cloneable<UINotificationMessage>, public IStaticTextReceiver {
 public:
  std::string text;
  std::string titleLocID;
  bool ForceInstant = false;
  bool LocalizeText = false;
  bool LocalizeTitle = false;

  void SetText(const std::string& pContent) override { text = pContent; }
};

}  // namespace vyk::quillon
