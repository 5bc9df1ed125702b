#pragma once
// A headless frame for the UI data binding tests: an engine, the frame heartbeat and the
// main-loop utility bound in a service container, the contexts' shared systems initialised,
// and texts of a test's own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "codec/tables/TableCodec.h"
#include "core/ComponentCache.h"
#include "records/GameText.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestTexts.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::testing {

// A dictionary of these entries, in this order.
inline std::shared_ptr<library::ValueDictionary> Dict(
    std::initializer_list<std::pair<std::string, library::Value>> pEntries) {
  auto made = std::make_shared<library::ValueDictionary>();
  for (const auto& [key, value] : pEntries) made->insert_or_assign(key, value);
  return made;
}

// Captures error lines while it lives.
class ErrorCapture {
 public:
  ErrorCapture() {
    old = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
  }
  ~ErrorCapture() { Debug::SetSink(old); }
  std::vector<std::string> errors;

 private:
  Debug::Sink old;
};

class BindingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeatObject = engine::GameObject::Create("_ContainerHeartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    library::GameContainer::SetDiContainer(&container);
    UIModelContextBase::InitializeGameSystems();
  }
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    library::GameContainer::SetDiContainer(nullptr);
    library::ComponentCache::Clear();
  }

  void Frame() { engine.Step(1.0f / 30); }

  // These texts become the loaded language.
  static void UseTexts(const std::vector<std::pair<std::string, std::string>>& pTexts) {
    ::vyk::quillon::testing::UseTexts(pTexts);
  }

  // A UI object under pParent (a root when null).
  static engine::GameObject* MakeUI(const std::string& pName, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    return object;
  }

  engine::Engine engine;
  di::Container container;
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
};

// Records what key callbacks receive, in order.
struct KeyRecorder {
  struct Entry {
    std::string key;
    UpdateValueEventType type;
    library::Value value;
  };
  std::vector<Entry> entries;

  ContextKeyChangedCallback For(const std::string& pKey) {
    return ContextKeyChangedCallback([this, pKey](const BlackboardValueEventData& pEvent) {
      entries.push_back({pKey, pEvent.eventType, pEvent.value});
    });
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const Entry& e : entries) keys.push_back(e.key);
    return keys;
  }
};

}  // namespace vyk::quillon::testing
