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

class ClaimModelContextReward : public engine::Cloneable<ClaimModelContextReward> {
 public:
  std::string OneTimeRewardKey;
  engine::Ref<UIModelContextBase> ModelContextBase;

  // A copy (Instantiate) reads the copy of its context when the context was copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // True when a claim was sent.
  bool ClaimReward();
};

}  // namespace vyk::quillon
