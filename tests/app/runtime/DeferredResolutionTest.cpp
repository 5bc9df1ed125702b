// Waiting for a service that is not bound yet (GameContainer::ResolveWhenInitialized), in the
// orders the start-up produces: callbacks that bind or wait in turn, bindings under an id, and
// services the container makes itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"

namespace vyk::library {
namespace {

struct IPrompts {
  virtual ~IPrompts() = default;
};
struct Prompts : IPrompts {};
struct IFlow {
  virtual ~IFlow() = default;
};
struct Flow : IFlow {
  static inline int made = 0;
  Flow() { ++made; }
};

class DeferredResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameContainer::SetDiContainer(&container);
    // Requests other tests left for types never bound stay pending (there is no cancellation).
    othersPending = GameContainer::PendingRequestCount();
  }
  void TearDown() override { GameContainer::SetDiContainer(nullptr); }
  template <class T, class F>
  static void Wait(F pCallback) {
    GameContainer::ResolveWhenInitialized<T>(GameContainer::Callback<T>(std::move(pCallback)));
  }
  di::Container container;
  std::vector<std::string> calls;
  size_t othersPending = 0;
};

TEST_F(DeferredResolutionTest, ACallbackThatBindsAnotherAwaitedTypeServesItOnce) {
  auto flow = std::make_shared<Flow>();
  Wait<IFlow>([&](std::shared_ptr<IFlow> p) { calls.push_back(p == flow ? "flow" : "flow?"); });
  Wait<IPrompts>([&](std::shared_ptr<IPrompts>) {
    calls.push_back("prompts");
    GameContainer::Bind<IFlow>(flow);
    // Bound by now: served before the call returns, not kept waiting.
    Wait<IPrompts>([&](std::shared_ptr<IPrompts>) { calls.push_back("prompts again"); });
  });
  EXPECT_EQ(GameContainer::PendingRequestCount(), othersPending + 2);
  GameContainer::Bind<IPrompts>(std::make_shared<Prompts>());
  EXPECT_EQ(calls, (std::vector<std::string>{"prompts", "flow", "prompts again"}));
  EXPECT_EQ(GameContainer::PendingRequestCount(), othersPending);
}

TEST_F(DeferredResolutionTest, ABindingUnderAnIdDoesNotServeTheSingleInstanceWaiters) {
  Wait<IPrompts>([&](std::shared_ptr<IPrompts>) { calls.push_back("prompts"); });
  container.BindInstance<IPrompts>(std::make_shared<Prompts>(), "Server");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(GameContainer::PendingRequestCount(), othersPending + 1);
  GameContainer::Bind<IPrompts>(std::make_shared<Prompts>());
  EXPECT_EQ(calls, (std::vector<std::string>{"prompts"}));
}

TEST_F(DeferredResolutionTest, AServiceTheContainerMakesIsMadeToServeItsWaiters) {
  Flow::made = 0;
  std::vector<std::shared_ptr<IFlow>> got;
  for (int i = 0; i < 3; ++i) Wait<IFlow>([&](std::shared_ptr<IFlow> p) { got.push_back(p); });
  container.BindSingle<IFlow, Flow>();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[1], got[0]);
  EXPECT_EQ(got[2], got[0]);
  EXPECT_EQ(Flow::made, 1);
  EXPECT_EQ(GameContainer::Resolve<IFlow>(), got[0]);
}

}  // namespace
}  // namespace vyk::library
