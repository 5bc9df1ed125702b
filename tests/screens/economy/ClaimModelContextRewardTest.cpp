// The one-time reward button against the local server over loopback: the reward name read from
// its model context (also from a nested value) goes out as the claim's "reward"; no name sends
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "screens/economy/inventory/ClaimModelContextReward.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/UIProbe.h"
#include "platform/engine/Button.h"

namespace vyk::quillon {
namespace {

// Each test talks to a loopback server, and the panel holds the context and the button side by
// side, so the button can find its context without being given one.
class ClaimModelContextRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Connect();
    container.BindInstance<network::IQuillonServerConnection>(harness.connection);
    // The game container keeps a plain pointer to this fixture's member. TearDown has to reset it
    // to null, or it would point to a destroyed container after the test.
    library::GameContainer::SetDiContainer(&container);
    panel = engine::GameObject::CreateUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
    button = panel->AddComponent<ClaimModelContextReward>();
    button->OneTimeRewardKey = "RewardName";
  }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  size_t Claims() const { return harness.protocol.Received("ClaimOneTimeRewardsNetRequest").size(); }

  playertest::TempFolder folder;
  // Built from folder.path, so the folder must stay declared above it: members are created in this
  // order and destroyed in reverse, and the folder outlives the harness.
  playertest::LoopbackHarness harness{folder.path};
  di::Container container;
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
  ClaimModelContextReward* button = nullptr;
};

TEST_F(ClaimModelContextRewardTest, TheNameInTheContextIsClaimedOnTheServer) {
  context->SetValue("RewardName", library::Value(std::string("daily_chest")));
  ASSERT_TRUE(button->ClaimReward());
  // A true result from ClaimReward does not mean that the server has the request yet, so the test
  // waits for it before reading it.
  ASSERT_TRUE(harness.WaitForRequests(1, "ClaimOneTimeRewardsNetRequest"));
  EXPECT_EQ(harness.protocol.Received("ClaimOneTimeRewardsNetRequest").back()["reward"], "daily_chest");

  // A name held deeper in the context is found by the search, from a context set on the button.
  engine::GameObject* other = engine::GameObject::CreateUI("Other");
  auto* nested = other->AddComponent<UIModelContextBase>();
  nested->SetValue("Offer/RewardName", library::Value(std::string("welcome_pack")));
  // The panel's own context still holds "daily_chest". Getting "welcome_pack" below shows that a
  // context set on the button wins over the one beside it.
  button->ModelContextBase = nested;
  button->OneTimeRewardKey = "RewardName";
  ASSERT_TRUE(button->ClaimReward());
  // The count is a running total for the test, so the second claim waits for 2, and back() is the
  // newest request.
  ASSERT_TRUE(harness.WaitForRequests(2, "ClaimOneTimeRewardsNetRequest"));
  EXPECT_EQ(harness.protocol.Received("ClaimOneTimeRewardsNetRequest").back()["reward"], "welcome_pack");
}

// A claim button on a list entry's template: each copy claims the name of its own entry.
TEST_F(ClaimModelContextRewardTest, ACopiedButtonClaimsTheNameInItsOwnCopiedContext) {
  engine::GameObject* entry = engine::GameObject::CreateUI("Entry");
  auto* entryContext = entry->AddComponent<SceneModelContext>();
  engine::GameObject* claim = engine::GameObject::CreateUI("Claim");
  claim->transform()->SetParent(entry->transform(), false);
  auto* claimer = claim->AddComponent<ClaimModelContextReward>();
  claimer->OneTimeRewardKey = "RewardName";
  // The reference points inside the tree that is copied. In the copy it has to lead to the copied
  // context, or every row would claim the template's reward.
  claimer->ModelContextBase = entryContext;
  // The listener gets its target as a parameter and captures nothing, so a copied button can run
  // it on its own copied claimer.
  claim->AddComponent<engine::Button>()->onClick.AddPersistentListener(claimer, [](ClaimModelContextReward& pClaim) { pClaim.ClaimReward(); });
  // The template gets a name of its own, so a copy still tied to the template would claim
  // "template_reward" and fail the last check.
  entryContext->SetValue("RewardName", library::Value(std::string("template_reward")));

  engine::GameObject* copy = engine::Instantiate(entry);
  copy->GetComponent<UIModelContextBase>()->SetValue("RewardName", library::Value(std::string("second_row")));
  ASSERT_TRUE(testing::UIProbe::Press(*copy, "Claim"));
  ASSERT_TRUE(harness.WaitForRequests(1, "ClaimOneTimeRewardsNetRequest"));
  EXPECT_EQ(harness.protocol.Received("ClaimOneTimeRewardsNetRequest").back()["reward"], "second_row");
}

TEST_F(ClaimModelContextRewardTest, NoNameSendsNothing) {
  struct Case {
    const char* name;
    std::string key;
    library::Value value;
  };
  // The order matters because the context is shared. The first case needs it still empty, and the
  // last leaves a valid name in it, so only the empty key can stop the claim.
  const Case cases[] = {
      {"no value under the key", "RewardName", library::Value()},
      {"an empty name", "RewardName", library::Value(std::string())},
      {"no key", "", library::Value(std::string("daily_chest"))},
  };
  for (const Case& c : cases) {
    button->OneTimeRewardKey = c.key;
    // A null value is not written at all, so the first case tests a missing key and not a stored
    // null.
    if (!c.value.IsNull()) context->SetValue("RewardName", c.value);
    EXPECT_FALSE(button->ClaimReward()) << c.name;
  }
  // Runs some frames first, so that a request sent by mistake has time to arrive before the count
  // is checked.
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_EQ(Claims(), 0u);
}

}  // namespace
}  // namespace vyk::quillon
