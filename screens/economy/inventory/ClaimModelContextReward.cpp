/*
 * Finds the reward name through a chain of early exits, so the server connection is resolved only
 * once there is a name to claim.
 */
#include "screens/economy/inventory/ClaimModelContextReward.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "net/IQuillonServerConnection.h"
#include "screens/economy/inventory/RewardListEntries.h"

namespace vyk::quillon {

void ClaimModelContextReward::RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(ModelContextBase, pMap); }

bool ClaimModelContextReward::ClaimReward() {
  UIModelContextBase* context = ModelContextBase.Get();
  // The fallback is looked up on each call and not stored, so a context added or set later is
  // still found.
  if (context == nullptr) context = GetComponent<UIModelContextBase>();
  if (context == nullptr || OneTimeRewardKey.empty()) return false;
  std::string reward;
  if (!context->SearchWithKey(OneTimeRewardKey, reward, true)) return false;
  auto connection = library::GameContainer::Resolve<network::IQuillonServerConnection>();
  if (!connection) return false;
  return RewardListEntries::ClaimOneTimeReward(*connection, reward);
}

}  // namespace vyk::quillon
