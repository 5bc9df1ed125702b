#pragma once
// ModularContext: a game context assembled from two optional parts: a loader that brings the
// context's content in and out, and a data bridge that runs while the context is live.
//
// Guarantees:
//   - Start asks the loader to Load and reports the start only when the loader calls back;
//     then the data bridge (if any) starts first. Without a loader the start is never
//     reported.
//   - Activate starts the data bridge, Deactivate stops it; both report at once.
//   - Finish stops the data bridge, asks the loader to Unload (with no completion callable)
//     and reports finished at once, without waiting for the unload.
//   - A load that calls back after Finish, a second call back of the same load, or one that
//     arrives after the context is gone, is ignored: the data bridge of a finished context
//     never starts again.
//
// Main thread only.
//
//   auto context = std::make_shared<ModularContext>("Battle", loader, bridge);
//   contextManager->PushContext(context, onPushed);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/flow/BasicContext.h"

namespace vyk::library {

// Brings a context's content in (Load) and out (Unload); calls the given callable, when there
// is one, once the work is done.
class IGameContextLoader {
 public:
  virtual ~IGameContextLoader() = default;
  virtual void Load(std::function<void()> pOnCompleted) = 0;
  virtual void Unload(std::function<void()> pOnCompleted) = 0;
};

// Connects a context to its data while it is live.
class IGameContextDataBridge {
 public:
  virtual ~IGameContextDataBridge() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

class ModularContext final : public BasicContext {
 public:
  ModularContext(std::string pName, std::shared_ptr<IGameContextLoader> pLoader,
                 std::shared_ptr<IGameContextDataBridge> pDataBridge);

 protected:
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFinish() override;

 private:
  void OnLoadedCallback(uint64_t pLoad);

  std::shared_ptr<IGameContextLoader> loader;
  std::shared_ptr<IGameContextDataBridge> dataBridge;
  // Watched by the completion callable, so a load that outlives the context calls nothing.
  std::shared_ptr<int> life = std::make_shared<int>(0);
  // The load whose completion is awaited; 0 when none is.
  uint64_t pendingLoad = 0;
  uint64_t loadCount = 0;
};

}  // namespace vyk::library
