#pragma once
// ResourceManager: the application-wide pools of scene-object copies.
//
// A pool is keyed by the template's name. Release detaches a copy (keeping its
// world position), parks it at (-5000, 0, 0) and deactivates it; the next
// Acquire for a template of that name hands it back, reactivated but otherwise
// as it was parked (still detached, at the parking place): the caller places
// it. A new copy is made when the pool is empty, named exactly like the
// template, put under the parent with its local placement, scaled by the
// given scale and turned to the given world rotation.
//
// Guarantees:
// - Releasing an object that is already parked does nothing and answers
//   false, so one copy is never handed to two owners.
// - A parked copy that was destroyed elsewhere (its scene unloaded) is
//   skipped, never handed out.
// - Every pool is destroyed on the low-memory warning (once InitializeSystem
//   subscribed it), on ResetSystem and on Dispose; pools are rebuilt on demand.
//
// Like every manager it tells whether it is initialised and runs callbacks waiting for that
// (InvokeWhenInitialized): at once when it is, else once at the end of InitializeSystem.
//
// Start-up and resets: InitializeSystem is the manager's start-up job (regular
// manager flags, loading level 5, default job name
// ".ResourceManager::InitializeSystem": the class's full name has no namespace)
// and ResetSystem its reset callback (any reset, priority 0). The values are the
// constants below; the start-up machinery, which this library cannot see, turns
// them into the manager's declaration table (app/startup/ResourceManagerDeclarations.h).
//
// Main thread only; no lock.

#include <functional>
#include <string>

#include "core/IMainLoopUtility.h"
#include "core/IResourceManager.h"
#include "core/TypeName.h"

namespace vyk::library {

class ResourceManager : public IResourceManager {
 public:
  static constexpr int32_t stackSize = 10;
  static constexpr const char* JOB_NAME = ".ResourceManager::InitializeSystem";
  static constexpr int32_t JOB_FLAGS = 19;  // RegularManager
  static constexpr int32_t JOB_LOADING_LEVEL = 5;
  static constexpr int32_t RESET_FLAGS = 3;  // AnyReset
  static constexpr int32_t RESET_PRIORITY = 0;

  explicit ResourceManager(IMainLoopUtility& pMainLoopUtility);
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  bool IsInitialized() const override { return initialized; }
  void InvokeWhenInitialized(const Callback& pCallback) override;

  engine::GameObject* Acquire(const engine::GameObject* pTemplate, engine::Transform* pParent,
                              engine::Quaternion pRotation, engine::Vector3 pScale) override;
  bool Release(engine::GameObject* pObject) override;
  const Pools& GetPools() const override { return resourcePool; }

  // Start-up job: makes the "ResourceManager" object that survives scene loads
  // and subscribes Shutdown to the low-memory warning. Nothing when already initialised.
  void InitializeSystem();
  // Reset callback: unsubscribes, empties every pool, destroys the root object
  // and returns to not initialised.
  void ResetSystem();
  // Destroys every pooled object, removes all pools, then asks the asset layer
  // to unload unused assets at once.
  void Shutdown();
  void Dispose() { Shutdown(); }

  // The asset layer's "unload unused assets" (called with force = true by Shutdown).
  void SetUnloadUnusedAssets(std::function<void(bool)> pUnload) { unloadUnusedAssets = std::move(pUnload); }

  engine::Transform* Root() const;
  const engine::Vector3& OffscreenLocation() const { return offscreenLocation; }

 private:
  engine::GameObject* CreateObject(const engine::GameObject* pTemplate, engine::Transform* pParent,
                                   engine::Quaternion pRotation, engine::Vector3 pScale);

  IMainLoopUtility& mainLoopUtility;
  const engine::Vector3 offscreenLocation{-5000.0f, 0.0f, 0.0f};
  const engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Transform> root;
  Pools resourcePool;
  std::function<void(bool)> unloadUnusedAssets;
  std::vector<Callback> waitingForInitialization;
  bool initialized = false;
};
VYK_TYPE_NAME(ResourceManager, "ResourceManager")

}  // namespace vyk::library
