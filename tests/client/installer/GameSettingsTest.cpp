/*
 * Pins down what the settings record gives its readers in three situations: built with defaults,
 * filled in by code, and holding gesture templates. Values are written through the concrete record
 * and read back through its accessors, in one test through the interface pointer. The gesture test
 * also needs a live engine, because its templates are components on game objects that can be
 * copied or destroyed while the record still refers to them.
 */
#include "client/installer/GameSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

TEST(GameSettingsTest, ADefaultRecordHasTheDocumentedConnectionDefaults) {
  GameSettings settings;
  const auto connection = settings.ServerConnection();
  ASSERT_NE(connection, nullptr);
  EXPECT_FALSE(connection->IsSecured());
  EXPECT_EQ(connection->ConnectionType(), ConnectionType::Undefined);
  EXPECT_FALSE(connection->TimeoutSettings().has_value()) << "no ping watchdog by default";
  EXPECT_TRUE(connection->ServerEndpoints().empty());
  EXPECT_FALSE(connection->ShouldIgnoreTolv());
  // The waits between connection attempts grow by a second per attempt up to 30 s.
  EXPECT_FLOAT_EQ(connection->ReconnectionRetryInterval().GetInterval(1) -
                      connection->ReconnectionRetryInterval().GetInterval(0), 1.0f);
  // Uncapped growth of a second per attempt would be far beyond 30 by attempt 100, so this exact
  // value proves the ceiling.
  EXPECT_FLOAT_EQ(connection->ReconnectionRetryInterval().GetInterval(100), 30.0f);
  EXPECT_EQ(settings.SwipeGesture(), nullptr);
  EXPECT_EQ(settings.PinchGesture(), nullptr);

  // An explicit null takes a different route from the default constructor, yet must still yield a
  // usable connection record.
  GameSettings fromNull(nullptr);
  ASSERT_NE(fromNull.ServerConnection(), nullptr) << "the connection settings are never null";
}

TEST(GameSettingsTest, CodeFillsTheConnectionSettingsInPlace) {
  auto settings = std::make_shared<GameSettings>();
  settings->serverConnection->SetEndpoints({{"127.0.0.1", 4200}, {"10.0.0.2", 4300, 0.5f}});
  settings->serverConnection->timeoutSettings = ConnectionTimeoutSettings(1.0f, 2.0f, 3.0f);
  std::shared_ptr<IGameSettings> bound = settings;
  const auto connection = bound->ServerConnection();
  // Compares pointers, so a copy with equal values would fail here.
  EXPECT_EQ(connection, settings->serverConnection) << "services read the one record";
  ASSERT_EQ(connection->ServerEndpoints().size(), 2u);
  EXPECT_EQ(connection->ServerEndpoints()[1].address, "10.0.0.2");
  EXPECT_EQ(connection->ServerEndpoints()[1].port, 4300);
  ASSERT_TRUE(connection->TimeoutSettings().has_value());
  // The three constructor arguments differ, so reading 2 shows the pong wait comes from the second
  // one.
  EXPECT_EQ(connection->TimeoutSettings()->ClientPongWait(), 2.0f);
}

TEST(GameSettingsTest, GestureTemplatesAreWeakAndCopyable) {
  engine::Engine engine;
  auto* templates = engine::GameObject::Create("GestureTemplates");
  auto* swipe = templates->AddComponent<SwipeGesture>();
  // A separate object lets the pinch template be destroyed later without taking the swipe template
  // along.
  auto* pinchObject = engine::GameObject::Create("Pinch");
  auto* pinch = pinchObject->AddComponent<PinchGesture>();
  GameSettings settings(nullptr, swipe, pinch);
  EXPECT_EQ(settings.SwipeGesture(), swipe);
  EXPECT_EQ(settings.PinchGesture(), pinch);

  // The installer copies templates for controllers that must not share them.
  engine::GameObject* copy = engine::Instantiate(templates, nullptr, false);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<SwipeGesture>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, swipe);

  engine::DestroyImmediate(pinchObject);
  EXPECT_EQ(settings.PinchGesture(), nullptr) << "a destroyed template reads as none";
  EXPECT_EQ(settings.SwipeGesture(), swipe);
}

}  // namespace
}  // namespace vyk::quillon
