#pragma once
// Stand-ins for the game flow and the loading screen, shared by the start-up manager tests.
// The flow starts the job graph it is given; the controller records what the screen does.

#include <memory>
#include <string>
#include <vector>

#include "app/IDependencyLoader.h"
#include "app/IGameFlowManager.h"
#include "app/ILoadingController.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::testing {

class FakeFlow final : public IGameFlow, public IGameFlowManager {
 public:
  std::shared_ptr<IGameFlow> CurrentFlow() override { return self.lock(); }
  engine::Routine StartGameLoading() override {
    ++starts;
    loader->StartAll();
    co_return;
  }
  std::weak_ptr<FakeFlow> self;
  IDependencyLoader* loader = nullptr;
  int starts = 0;
};

class FakeController final : public ILoadingController {
 public:
  explicit FakeController(std::vector<std::string>* pLog) : log(pLog) {}
  engine::Routine Start() override {
    log->push_back("screen loading");
    co_await engine::WaitForNextFrame{};
    log->push_back("screen up");
  }
  void Finish() override { log->push_back("screen closed"); }
  void HideLoadingOverlay(bool) override {}
  std::vector<std::string>* log;
};

}  // namespace vyk::quillon::testing
