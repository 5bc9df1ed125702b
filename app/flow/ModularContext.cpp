/*
 * Runs a context's start as an asynchronous load with a number of its own, so that a completion
 * counts while that number is still the pending one, and drives the data bridge along with the
 * context's steps.
 */
#include "app/flow/ModularContext.h"

#include <utility>

namespace vyk::library {

ModularContext::ModularContext(std::string pName, std::shared_ptr<IGameContextLoader> pLoader,
                               std::shared_ptr<IGameContextDataBridge> pDataBridge)
    : BasicContext(std::move(pName)), loader(std::move(pLoader)), dataBridge(std::move(pDataBridge)) {}

void ModularContext::OnStart() {
  if (loader == nullptr) return;  // never reported: there is nothing that could finish the start
  const uint64_t load = ++loadCount;
  // Set before Load is called, because a loader may call back from inside that call.
  pendingLoad = load;
  std::weak_ptr<int> alive = life;
  loader->Load([this, alive, load] {
    if (alive.expired()) return;
    OnLoadedCallback(load);
  });
}

void ModularContext::OnLoadedCallback(uint64_t pLoad) {
  if (pLoad != pendingLoad) return;  // finished meanwhile, or a second call back
  // Cleared before the bridge starts, so a repeated call for load 1 compares 1 with 0 and returns.
  pendingLoad = 0;
  if (dataBridge != nullptr) dataBridge->Start();
  OnStartDone();
}

void ModularContext::OnActivate() {
  if (dataBridge != nullptr) dataBridge->Start();
  OnActivateDone();
}

void ModularContext::OnDeactivate() {
  if (dataBridge != nullptr) dataBridge->Stop();
  OnDeactivateDone();
}

void ModularContext::OnFinish() {
  pendingLoad = 0;
  if (dataBridge != nullptr) dataBridge->Stop();
  if (loader != nullptr) loader->Unload(nullptr);
  OnFinishDone();
}

}  // namespace vyk::library
