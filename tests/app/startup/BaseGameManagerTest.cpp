// The manager base: initialisation states, once-only initialisation and waiting callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"

namespace vyk::quillon {

// Gives the tests public access to the state changes of the base through using-declarations, and
// declares an empty start-up method table.
class ProbeManager final : public BaseGameManager {
 public:
  static const std::vector<MethodDeclaration<ProbeManager>>& StartupMethods() {
    static const std::vector<MethodDeclaration<ProbeManager>> table;
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  using BaseGameManager::FinishInitialization;
  using BaseGameManager::PrepareForInitialization;
  using BaseGameManager::ResetInitialization;
};
VYK_TYPE_NAME(ProbeManager, "VYK.Quillon.ProbeManager")

namespace {

TEST(BaseGameManagerTest, PrepareAcceptsOnlyFromNotInitializedAndCountsEveryAttempt) {
  ProbeManager manager;
  EXPECT_TRUE(manager.PrepareForInitialization(false, false));
  EXPECT_EQ(manager.State(), InitializationState::Initializing);
  EXPECT_FALSE(manager.PrepareForInitialization(false, false));  // while initialising
  manager.FinishInitialization();
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_FALSE(manager.PrepareForInitialization(true, false));  // once initialised
  // One accepted and two refused attempts give 3. Passing true as the first argument did not get
  // the last one past the initialised state.
  EXPECT_EQ(manager.InitializationCount(), 3);
  manager.ResetInitialization();
  EXPECT_EQ(manager.State(), InitializationState::NotInitialized);
  EXPECT_TRUE(manager.PrepareForInitialization(false, false));
  EXPECT_EQ(manager.GetManagerFullName(), "VYK.Quillon.ProbeManager");
}

TEST(BaseGameManagerTest, OnceOnlyInitialisationSkipsTheWorkAfterAReset) {
  ProbeManager manager;
  int called = 0;
  EXPECT_TRUE(manager.PrepareForInitialization(false, true));  // first time: do the work
  manager.FinishInitialization();
  manager.ResetInitialization();
  manager.InvokeWhenInitialized(IInitializableManager::Callback([&] { ++called; }));
  // With true as the second argument, a manager that has finished once before goes straight back
  // to initialised: false tells the caller to skip the work, the waiting callback still runs, and
  // this attempt is not added to the count.
  EXPECT_FALSE(manager.PrepareForInitialization(false, true));
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(manager.InitializationCount(), 1);
}

// Callback 1 is queued before initialisation and callback 2 during it. Both outlive the reset and
// run only at the finish that follows, in the order they were added.
TEST(BaseGameManagerTest, WaitingCallbacksRunOnceInOrderAtTheNextFinish) {
  ProbeManager manager;
  std::vector<int> order;
  manager.InvokeWhenInitialized(IInitializableManager::Callback([&] { order.push_back(1); }));
  manager.PrepareForInitialization();
  manager.InvokeWhenInitialized(IInitializableManager::Callback([&] { order.push_back(2); }));
  manager.ResetInitialization();  // waiting callbacks stay
  manager.PrepareForInitialization();
  EXPECT_TRUE(order.empty());
  manager.FinishInitialization();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  manager.ResetInitialization();
  manager.PrepareForInitialization();
  manager.FinishInitialization();
  EXPECT_EQ(order.size(), 2u);  // the list was emptied
  manager.InvokeWhenInitialized(IInitializableManager::Callback([&] { order.push_back(3); }));
  EXPECT_EQ(order.back(), 3);  // initialised: at once
  // A null callback has to be tolerated here too, in the state where a callback is invoked at
  // once.
  manager.InvokeWhenInitialized(nullptr);
}

}  // namespace
}  // namespace vyk::quillon
