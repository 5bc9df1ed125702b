// The bus on the engine's real heartbeat component.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/runtime/EngineHeartbeat.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"

namespace vyk::library {
namespace {

TEST(NotificationHeartbeatTest, WorkerNotificationsArriveInTheNextFrameBeforeLaterSubscribers) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("_ContainerHeartbeat");
  auto* heartbeat = object->AddComponent<EngineHeartbeat>();
  std::string log;
  // Subscribed before the bus, as the main-loop utility is: runs after it in each frame.
  heartbeat->SubscribeOnUpdate(IHeartbeat::UpdateDelegate([&] { log += "utility;"; }));
  NotificationCenter center(heartbeat);
  const NotificationKey<int32_t> KEY = "VYK.Tests.FROM_WORKER";
  center.AddListener(KEY, NotifyDelegate<int32_t>([&](int32_t v) { log += "bus" + std::to_string(v) + ";"; }));

  std::thread([&] { center.Notify(KEY, 7); }).join();
  EXPECT_EQ(log, "");
  engine.Step(1.0f / 30);
  EXPECT_EQ(log, "bus7;utility;");
}

TEST(NotificationHeartbeatTest, HeartbeatDestroyedBeforeTheBusIsNotTouchedAgain) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("_ContainerHeartbeat");
  auto* heartbeat = object->AddComponent<EngineHeartbeat>();
  NotificationCenter center(heartbeat);
  engine::DestroyImmediate(object);
  center.Dispose();  // must not unsubscribe from the destroyed heartbeat
  SUCCEED();
}

}  // namespace
}  // namespace vyk::library
