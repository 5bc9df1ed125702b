// The external input manager on hand-driven time: the back key's dispatch by priority, the
// battery and network polls at their intervals, and the reset.

#include "app/device/ExternalInputManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace vyk::quillon {
namespace {

// A back key consumer that logs its name when invoked; pCan fixes its answer to whether it can
// take the press. The manager is given its bare address, so no key may be dispatched after the
// consumer goes out of scope.
struct Consumer final : IDeviceBackKeyConsumer {
  Consumer(std::string pName, std::vector<std::string>* pLog, bool pCan = true) : name(std::move(pName)), log(pLog), can(pCan) {}
  void InvokeBackKey() override { log->push_back(name); }
  bool CanConsumeBackKeyPress() override { return can; }
  std::string name;
  std::vector<std::string>* log;
  bool can;
};

class ExternalInputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The devices get known values before a test calls Initialize, so that the first poll has
    // nothing to report.
    device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.5f);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    manager = std::make_shared<ExternalInputManager>(mainLoop);
    // Battery and network events go into one list, which shows their order as well. The level is
    // cut to four characters: 0.25 becomes "0.250000" and is logged as "battery 0.25".
    manager->SubscribeBatteryChanged(IExternalInputManager::BatteryChangedEvent::SimpleDelegate(
        [this](device::BatteryStatus, float pLevel) { polls.push_back("battery " + std::to_string(pLevel).substr(0, 4)); }));
    manager->SubscribeConnectionChanged(IExternalInputManager::ConnectionChangedEvent::SimpleDelegate(
        [this](engine::NetworkReachability) { polls.push_back("network"); }));
  }
  void TearDown() override {
    // The manager goes before the main loop it was built on.
    manager->Dispose();
    mainLoop->Dispose();
    device::Battery::ResetToDefaults();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void Step(float pSeconds) { engine.Step(pSeconds); }

  engine::Engine engine;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<ExternalInputManager> manager;
  std::vector<std::string> polls;
  std::vector<std::string> pressed;
};

TEST_F(ExternalInputManagerTest, ABackKeyPressReachesEveryPriorityThatCanConsumeFromTheHighestDown) {
  Consumer highA("highA", &pressed), highB("highB", &pressed), middle("middle", &pressed, false), low("low", &pressed);
  manager->RegisterOnBackConsumer(10, &highA);
  manager->RegisterOnBackConsumer(10, &highB);
  // This consumer refuses the press, which must not stop the dispatch from going on to priority 1.
  manager->RegisterOnBackConsumer(5, &middle);
  manager->RegisterOnBackConsumer(1, &low);
  manager->Initialize();
  engine::Input::SetKeyDown(engine::KeyCode::Escape);
  Step(0.1f);
  // Within priority 10 the order is that of registration. A consumer that takes the press does not
  // end the dispatch, so "low" is reached as well.
  EXPECT_EQ(pressed, (std::vector<std::string>{"highA", "highB", "low"}));
  pressed.clear();
  Step(0.1f);
  EXPECT_TRUE(pressed.empty()) << "one press, one dispatch";
}

TEST_F(ExternalInputManagerTest, UnregisteringATwiceRegisteredConsumerLeavesOneRegistration) {
  Consumer twice("twice", &pressed);
  manager->RegisterOnBackConsumer(3, &twice);
  manager->RegisterOnBackConsumer(3, &twice);
  // Dispatches directly, without Initialize or a frame: registration alone is enough here.
  manager->DispatchBackKey();
  // The same consumer registered twice under one priority is called twice, as duplicates are not
  // merged.
  EXPECT_EQ(pressed.size(), 2u);
  manager->UnregisterOnBackConsumer(3, &twice);
  pressed.clear();
  manager->DispatchBackKey();
  EXPECT_EQ(pressed, (std::vector<std::string>{"twice"}));
}

TEST_F(ExternalInputManagerTest, TheBatteryAndTheNetworkArePolledAtTheirOwnIntervals) {
  manager->Initialize();
  Step(0.1f);  // both polled at the first step: nothing changed
  EXPECT_TRUE(polls.empty());
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.25f);  // only the level
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Step(10.0f);
  EXPECT_TRUE(polls.empty()) << "neither interval is over";
  // 15.5 s after the first poll: the network interval is over, the battery's is not.
  Step(5.5f);
  EXPECT_EQ(polls, (std::vector<std::string>{"network"}));
  // 31.5 s after the first poll the battery's turn has come. The network was polled again too, but
  // it had not changed since, so it adds no second entry.
  Step(16.0f);
  EXPECT_EQ(polls, (std::vector<std::string>{"network", "battery 0.25"}));
}

TEST_F(ExternalInputManagerTest, AfterALongPauseEachFrameMakesOnePollStep) {
  manager->Initialize();
  Step(0.1f);
  Step(100.0f);  // about six network intervals behind
  // Changed after the long step, so a poll made during that step cannot have seen it.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // A tenth of a second is far below the interval. The poll still happens because the long step
  // made one poll and left the schedule behind the clock.
  Step(0.1f);
  EXPECT_EQ(polls, (std::vector<std::string>{"network"})) << "the catching-up steps read the device again";
}

TEST_F(ExternalInputManagerTest, AResetDropsRegistrationsAndSubscribersUntilTheJobRunsAgain) {
  Consumer consumer("consumer", &pressed);
  manager->RegisterOnBackConsumer(1, &consumer);
  manager->Initialize();
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  engine::Input::SetKeyDown(engine::KeyCode::Escape);
  device::Battery::SetBattery(device::BatteryStatus::Charging, 0.9f);
  // Longer than either interval, so polls still running would have had time to report the new
  // battery state.
  Step(40.0f);
  EXPECT_TRUE(pressed.empty());
  EXPECT_TRUE(polls.empty());
  manager->Initialize();
  EXPECT_TRUE(manager->IsInitialized());
  // The level was changed while the manager was reset; it is current again right after Initialize,
  // with no frame stepped in between.
  EXPECT_EQ(manager->CurrentBatteryLevel(), 0.9f);
}

}  // namespace
}  // namespace vyk::quillon
