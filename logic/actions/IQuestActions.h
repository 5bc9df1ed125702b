#pragma once
// The quest and notification services as the named actions reach them: the recommended-action
// service collects a simulated objective, the task service collects the player's task, and the
// notification overlay plays a message, hides its feed events or plays a grant's effects. The quest services implement these above this layer.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IRecommendedActionCollector {
 public:
  virtual ~IRecommendedActionCollector() = default;
  // Collects the recommended action of the simulated objective the value holds; any other value
  // (null, another record) does nothing.
  virtual void CollectRecommendedObjective(const library::Value& pSimObjective) = 0;
};

class IPlayerTaskCollector {
 public:
  virtual ~IPlayerTaskCollector() = default;
  virtual void Collect() = 0;
};

class INotificationPlayer {
 public:
  virtual ~INotificationPlayer() = default;
  // Plays the text of pMessageLocID (with the title's text when one is given).
  virtual void PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                                bool pDoForcePlayInstant) = 0;
  // Plays a text that is already localised (a condition's description), with an optional title.
  virtual void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                                   bool pDoForcePlayInstant) = 0;
  // Hides (false) or shows the overlay's feed events; hidden ones show again after pTimeout
  // seconds of game time. Nothing without an overlay.
  virtual void ToggleShowFeedEvents(bool pShow, float pTimeout) {
    (void)pShow;
    (void)pTimeout;
  }
  // Plays the overlay's resource-gain effects for the obtainables as if they had been granted
  // (each registered landing point shows its amount) and, when asked, opens the reward list.
  // Nothing without an overlay; no amount changes.
  virtual void FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) {
    (void)pObtainables;
    (void)pDoShowRewardsListPopup;
  }
};

}  // namespace vyk::quillon
