#pragma once
// The quest and notification services as the named actions reach them: the recommended-action
// service collects a simulated objective, the task service collects the player's task, and the
// notification overlay plays a message. The quest services implement these above this layer.
//
// Main thread only.

#include <optional>
#include <string>

#include "core/Value.h"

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
};

}  // namespace vyk::quillon
