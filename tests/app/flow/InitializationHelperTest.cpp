/*
 * Runs InitializationHelper's static Initialize and Destroy against an engine stepped by hand, and
 * reads the outcome through the static accessors of Debug and the services. Initialize must leave
 * four enabled log filters and a "_SingletonHolder" object with the services running; Destroy must
 * take both away again. Because this state is static and outlives a test, the fixture clears it
 * between tests.
 */
#include "app/flow/InitializationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/SingletonHolder.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {
namespace {

class InitializationHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::ClearFilters(); }
  void TearDown() override {
    // Runs while the engine member is still alive, and also after a test that has already called
    // Destroy, so a repeated call has to be harmless.
    InitializationHelper::Destroy();
    Debug::ClearFilters();
  }
  void Frame() { engine.Step(1.0f / 30); }
  engine::Engine engine;
};

TEST_F(InitializationHelperTest, RegistersExactlyTheFourLogFiltersInOrder) {
  InitializationHelper::Initialize();
  EXPECT_EQ(Debug::GetFilterNames(), (std::vector<std::string>{"Notification", "Utility", "Effects", "WWW"}));
  for (const std::string& name : Debug::GetFilterNames()) EXPECT_TRUE(Debug::IsFilterEnabled(name)) << name;
}

TEST_F(InitializationHelperTest, MakesTheMainLoopServicesOnTheHolderObject) {
  InitializationHelper::Initialize();
  engine::GameObject* holder = engine::GameObject::Find("_SingletonHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->GetComponent<SingletonHolder>(), nullptr);
  EXPECT_NE(holder->GetComponent<EngineHeartbeat>(), nullptr);
  EXPECT_EQ(SingletonHolder::PermanentSceneObjectParent(), holder->transform());
  EXPECT_NE(NotificationCenter::Instance(), nullptr);
  EXPECT_TRUE(MainLoopUtility::HasInstance());
  EXPECT_TRUE(GameContextManager::HasInstance());
  EXPECT_NE(DataCenter::Instance(), nullptr);
}

TEST_F(InitializationHelperTest, TheUtilityRunsBeforeTheCentresDeliveryEachFrame) {
  InitializationHelper::Initialize();
  std::string log;
  const NotificationKey<int32_t> KEY = "VYK.Tests.BOOTSTRAP_ORDER";
  auto center = NotificationCenter::Instance();
  center->AddListener(KEY, NotifyDelegate<int32_t>([&](int32_t v) { log += "bus" + std::to_string(v) + ";"; }));
  auto utility = MainLoopUtility::Instance();
  // Posting from another thread makes both actions wait for the next frame, and the join makes
  // sure both are waiting before it. The notification goes in first yet comes out second, so the
  // log shows the order of the services within a frame, not the order of posting.
  std::thread([&] {
    center->Notify(KEY, 3);
    utility->RunOnMainThread([&] { log += "queued;"; });
  }).join();
  Frame();
  // The installer's order would give "bus3;queued;".
  EXPECT_EQ(log, "queued;bus3;");
}

TEST_F(InitializationHelperTest, DestroyRemovesTheServicesTheHolderAndTheFilters) {
  InitializationHelper::Initialize();
  InitializationHelper::Destroy();
  // The checks come after a full frame, so the holder need not vanish within the Destroy call
  // itself.
  Frame();
  EXPECT_EQ(NotificationCenter::Instance(), nullptr);
  EXPECT_FALSE(MainLoopUtility::HasInstance());
  EXPECT_FALSE(GameContextManager::HasInstance());
  EXPECT_EQ(DataCenter::Instance(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("_SingletonHolder"), nullptr);
  EXPECT_TRUE(Debug::GetFilterNames().empty());
  InitializationHelper::Destroy();  // a second one finds nothing to do
}

}  // namespace
}  // namespace vyk::library
