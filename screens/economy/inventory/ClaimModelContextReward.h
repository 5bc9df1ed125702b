#pragma once
// ClaimModelContextReward: the button component that claims a one-time reward named in a model
// context. ClaimReward reads the reward name under OneTimeRewardKey (searching the context's
// nested values too) and sends ClaimOneTimeRewardsNetRequest for it on the server connection,
// without waiting for the reply; the connection's error routing handles a refusal.
//
//   - No context (none set and none on the component's own object), an empty key, no name
//     under the key, an empty name or no server connection: nothing is sent.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextBase;

class ClaimModelContextReward : public engine::Component {
 public:
  std::string OneTimeRewardKey;
  engine::Ref<UIModelContextBase> ModelContextBase;

  // True when a claim was sent.
  bool ClaimReward();
};

}  // namespace vyk::quillon
