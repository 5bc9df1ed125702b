#pragma once
// Shared fixture of the sequence tests: an engine stepped by hand in frames of 0.25 s, a service
// container with the main-loop utility (on its heartbeat object, as the installer makes it), and
// a step that lasts a number of frames and notes its start and end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon::testing {

// A step that lasts a number of frames (0: ends at once) and notes its start, its end and the
// skips it is given.
class FramesAction final : public engine::Cloneable<FramesAction, SequenceAction> {
 public:
  int frames = 0;
  std::vector<std::string>* log = nullptr;

  engine::Routine Execution() override {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame{};
    Note("end");
    OnEnd();
  }
  void OnStart() override {
    SequenceAction::OnStart();
    Note("start");
  }
  void SkipWithExecution() override {
    SequenceAction::SkipWithExecution();
    Note("skip with execution");
  }

 private:
  void Note(const char* pWhat) {
    if (log) log->push_back(name() + " " + pWhat);
  }
};

class SequenceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeatObject = engine::GameObject::Create("_ContainerHeartbeat");
    heartbeat = heartbeatObject->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  void Frames(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) engine.Step(0.25f);
  }
  SequenceDriver* MakeDriver(const std::string& pName, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    if (pParent) object->transform()->SetParent(pParent->transform(), false);
    return object->AddComponent<SequenceDriver>();
  }
  // A step of the driver on a child object of its own.
  template <class T>
  T* AddAction(SequenceDriver* pDriver, const std::string& pName) {
    engine::GameObject* step = engine::GameObject::Create(pName);
    step->transform()->SetParent(pDriver->transform(), false);
    auto* action = step->AddComponent<T>();
    pDriver->AddAction(action);
    return action;
  }
  FramesAction* AddFrames(SequenceDriver* pDriver, const std::string& pName, int pFrames, bool pBlocking = true) {
    auto* action = AddAction<FramesAction>(pDriver, pName);
    action->frames = pFrames;
    action->BlockingAction = pBlocking;
    action->log = &log;
    return action;
  }

  engine::Engine engine;
  di::Container container;
  engine::GameObject* heartbeatObject = nullptr;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::vector<std::string> log;
};

}  // namespace vyk::quillon::testing
