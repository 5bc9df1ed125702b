/*
 * Checks which keys the status bar component writes into its model context, in which order and how
 * often. Device values are set through the static battery and reachability setters, the input
 * manager polls them as the engine is stepped, and its change events make the component write. The
 * time takes another path: the component reads it from the fixture's clock. Later tests cover
 * where the writes go when the component is destroyed, copied, or left without a given context.
 */
#include "app/device/BatteryAndConnectionInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/device/ExternalInputManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Keeps the writes in order, repeats included, so a test can see a needless write as well as a
// wrong value.
struct RecordingContext : library::IUIModelContext {
  void SetValue(const std::string& pKey, const library::Value& pValue) override { writes.emplace_back(pKey, pValue); }
  std::vector<std::pair<std::string, library::Value>> writes;
};

class BatteryAndConnectionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Initialize, so that the polls of the first frame find no change and add nothing
    // to the writes made at the start.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.75f);
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    inputManager = std::make_shared<ExternalInputManager>(mainLoop);
    inputManager->Initialize();
    info = engine::GameObject::Create("StatusBar")->AddComponent<BatteryAndConnectionInfo>();
    info->SetContext(context);
    info->SetExternalInputManager(inputManager);
    // Hands out the fixture's clock anew at each call, so a test moves the time by changing its
    // fields.
    info->SetLocalTimeSource([this] { return clock; });
    clock.tm_hour = 9;
    clock.tm_min = 5;
    clock.tm_sec = 0;
  }
  void TearDown() override {
    // The manager was built on the main loop, so it is disposed first.
    inputManager->Dispose();
    mainLoop->Dispose();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    device::Battery::ResetToDefaults();
  }
  // One poll of the battery and the network each (their longest interval and a little).
  void Frame() { engine.Step(ExternalInputManager::BATTERY_UPDATE_INTERVAL + 0.5f); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : context->writes) keys.push_back(key);
    return keys;
  }
  // Searches from the end for the newest write of the key; a key without a write gives a default
  // Value.
  library::Value Last(const std::string& pKey) const {
    for (auto it = context->writes.rbegin(); it != context->writes.rend(); ++it) {
      if (it->first == pKey) return it->second;
    }
    return {};
  }

  // Declared first, so it exists before SetUp makes objects in it and is destroyed after the other
  // members.
  engine::Engine engine;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<ExternalInputManager> inputManager;
  std::shared_ptr<RecordingContext> context = std::make_shared<RecordingContext>();
  // Points into the scene and is not owned here; it is invalid once its object is destroyed.
  BatteryAndConnectionInfo* info = nullptr;
  std::tm clock{};
};

TEST_F(BatteryAndConnectionInfoTest, WritesTheCurrentStateAtStartAndTheTimeInTheFirstFrame) {
  Frame();
  // The comparison covers order and count: the three states come before Time, and no key is
  // written twice.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ConnectionState", "BatteryState", "BatteryValue", "Time"}));
  EXPECT_EQ(Last("ConnectionState"), library::Value("ReachableViaLocalAreaNetwork"));
  EXPECT_EQ(Last("BatteryState"), library::Value("Discharging"));
  EXPECT_EQ(Last("BatteryValue"), library::Value(0.75f));
  EXPECT_EQ(Last("Time"), library::Value("09:05"));
}

TEST_F(BatteryAndConnectionInfoTest, TheTimeIsRewrittenOnlyWhenTheShownTimeChanges) {
  Frame();
  context->writes.clear();
  clock.tm_sec = 59;  // same minute
  Frame();
  Frame();
  EXPECT_TRUE(context->writes.empty());
  clock.tm_min = 6;
  Frame();
  Frame();
  // Two frames within the same new minute give one write.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Time"}));
  EXPECT_EQ(Last("Time"), library::Value("09:06"));
  clock.tm_hour = 10;  // moved by a whole hour: same minute, new time
  Frame();
  EXPECT_EQ(Last("Time"), library::Value("10:06"));
  // One write for 09:06 and one for 10:06 since the clear.
  EXPECT_EQ(context->writes.size(), 2u);
}

TEST_F(BatteryAndConnectionInfoTest, ChangeEventsWriteTheirKeys) {
  Frame();
  struct Case {
    engine::NetworkReachability reachability;
    const char* name;
  };
  // Each case differs from the one before, beginning from the local network set in SetUp. A
  // repeated value would be no change, and the writes would stay empty.
  for (const Case& c : {Case{engine::NetworkReachability::NotReachable, "NotReachable"},
                        Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
                        Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}}) {
    context->writes.clear();
    engine::Application::SetInternetReachability(c.reachability);
    Frame();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"ConnectionState"})) << c.name;
    EXPECT_EQ(Last("ConnectionState"), library::Value(c.name));
  }
  struct BatteryCase {
    device::BatteryStatus status;
    float level;
    const char* name;
  };
  // From Discharging at 0.75, the first case changes just the status and the second just the
  // level, 0.75 to 0.8, yet both keys are written each time. The -1 that goes with Unknown is
  // passed on unchanged.
  for (const BatteryCase& c : {BatteryCase{device::BatteryStatus::Charging, 0.75f, "Charging"},
                               BatteryCase{device::BatteryStatus::Charging, 0.8f, "Charging"},
                               BatteryCase{device::BatteryStatus::NotCharging, 0.8f, "NotCharging"},
                               BatteryCase{device::BatteryStatus::Full, 1.0f, "Full"},
                               BatteryCase{device::BatteryStatus::Unknown, -1.0f, "Unknown"}}) {
    context->writes.clear();
    device::Battery::SetBattery(c.status, c.level);
    Frame();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"BatteryState", "BatteryValue"})) << c.name;
    EXPECT_EQ(Last("BatteryState"), library::Value(c.name));
    EXPECT_EQ(Last("BatteryValue"), library::Value(c.level));
  }
}

TEST_F(BatteryAndConnectionInfoTest, ADestroyedComponentIsNotCalled) {
  Frame();
  // The manager lives on and keeps polling, so the changes below would reach the component if its
  // subscriptions had outlived it.
  engine::DestroyImmediate(info->gameObject());
  context->writes.clear();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  device::Battery::SetBattery(device::BatteryStatus::Charging, 0.1f);
  Frame();
  EXPECT_TRUE(context->writes.empty());
}

TEST_F(BatteryAndConnectionInfoTest, WithoutAContextNothingIsWritten) {
  // The status bar object has no context component either, so there is no target to fall back on.
  info->SetContext(nullptr);
  Frame();
  device::Battery::SetBattery(device::BatteryStatus::Charging, 0.1f);
  Frame();
  EXPECT_TRUE(context->writes.empty());
}

// A model context that is a component of the scene, as a window template holds one.
class ContextComponent final : public engine::Cloneable<ContextComponent>, public library::IUIModelContext {
 public:
  ContextComponent() = default;
  // Leaves the writes out: a copy starts with an empty record, so whatever it holds later was
  // written to it.
  ContextComponent(const ContextComponent& pOther) : Cloneable(pOther) {}
  void SetValue(const std::string& pKey, const library::Value& pValue) override { writes.emplace_back(pKey, pValue); }
  std::vector<std::pair<std::string, library::Value>> writes;
};

TEST_F(BatteryAndConnectionInfoTest, ACopyOfATemplateWritesIntoTheCopysOwnContext) {
  auto* stored = engine::GameObject::Create("StatusTemplate");
  // Inactive, so that the template itself does not start and write into its own context.
  stored->SetActive(false);
  auto* storedContext = stored->AddComponent<ContextComponent>();
  auto* storedInfo = stored->AddComponent<BatteryAndConnectionInfo>();
  storedInfo->SetContextComponent(storedContext);
  storedInfo->SetExternalInputManager(inputManager);
  storedInfo->SetLocalTimeSource([this] { return clock; });

  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr) << "the component has a copy of its own";
  auto* copiedContext = copy->GetComponent<ContextComponent>();
  ASSERT_NE(copiedContext, nullptr);
  auto* copiedInfo = copy->GetComponent<BatteryAndConnectionInfo>();
  ASSERT_NE(copiedInfo, nullptr);
  // Instantiate has to point the copy at the context inside the copy; a reference kept as it was
  // would send the writes to the template.
  EXPECT_EQ(copiedInfo->Target(), copiedContext);
  // The copy takes the input manager from the container at its own start; it has none here.
  copiedInfo->SetExternalInputManager(inputManager);
  // The copy came out inactive like its template, so it starts now, after it was given its input
  // manager.
  copy->SetActive(true);
  Frame();
  std::vector<std::string> keys;
  for (const auto& [key, value] : copiedContext->writes) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"ConnectionState", "BatteryState", "BatteryValue", "Time"}));
  EXPECT_TRUE(storedContext->writes.empty()) << "the template's context is left alone";
  EXPECT_TRUE(context->writes.size() > 0) << "the component set up by the fixture still writes its own";
}

TEST_F(BatteryAndConnectionInfoTest, WithoutAGivenContextItWritesIntoTheContextOnItsOwnObject) {
  info->SetContext(nullptr);
  // Added before the first frame, so it is in place when the component starts and needs a target.
  auto* own = info->gameObject()->AddComponent<ContextComponent>();
  Frame();
  ASSERT_FALSE(own->writes.empty());
  EXPECT_EQ(own->writes.back().first, "Time");
  EXPECT_EQ(own->writes.back().second, library::Value("09:05"));
}

}  // namespace
}  // namespace vyk::quillon
