#pragma once
// Stand-ins for the game flow and the loading screen, shared by the start-up manager tests.
// The flow starts the job graph it is given; the controller records what the screen does.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IAshveldAssetManager.h"
#include "app/startup/IDependencyLoader.h"
#include "app/flow/IGameFlowManager.h"
#include "app/flow/ILoadingController.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::testing {

// The asset versioning facts the start-up manager reads; by default a device whose assets were
// updated once, with the same build and no developer bundle options.
class FakeAssetVersioning final : public IAssetVersioningStatus {
 public:
  bool HaveAssetsBeenEverUpdated() const override { return everUpdated; }
  bool HasBuildIdChanged() const override { return buildChanged; }
  bool SimulateAssetBundleInEditor() const override { return false; }
  bool UseAlternativeBundleLocation() const override { return alternative; }
  bool everUpdated = true;
  bool buildChanged = false;
  bool alternative = false;
};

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
