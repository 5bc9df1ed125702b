#pragma once
// FXManager: pools of visual effect objects keyed by the effect's resource path. Effects are loaded
// from the built-in resources, instantiated switched off under one persistent root object
// ("FXManager"), handed out on request and put back when they finish.
//
// Guarantees:
//   - Load refuses an empty name, a pool already holding pLimit idle instances (checked once,
//     before the batch) and a missing template, answering false; a count of 0 or less loads nothing.
//   - A request answers false with no instance when nothing can be had. The first on-demand
//     request for a name loads two instances, hands out one and keeps the other idle; a later one
//     that finds its pool empty loads one more (unless ON_DEMAND_LIMIT are idle).
//   - An instance returned twice is in its pool once.
//   - Purge destroys every instance made (pooled or handed out), empties the pools and forces the
//     sweep of unused assets; a purge with nothing made does nothing. Effects that are destroyed
//     elsewhere are skipped.
//   - InitializeSystem is the start-up job (regular manager, loading level 5); ResetSystem the reset
//     callback (any reset, priority 0): it unsubscribes from the low-memory warning, purges,
//     destroys the root and returns to NotInitialized.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "assets/bundles/IndirectVFX.h"
#include "core/IMainLoopUtility.h"
#include "records/BattleGameDataStorage.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class FXManager final : public BaseGameManager, public IFXManager {
 public:
  static constexpr int32_t ON_DEMAND_LIMIT = 8;
  static constexpr int32_t RETURN_POOL_CAPACITY = 16;

  explicit FXManager(std::shared_ptr<library::IMainLoopUtility> pMainLoop);
  ~FXManager() override;

  static const std::vector<MethodDeclaration<FXManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeSystem();
  void ResetSystem();
  void Dispose() { Purge(); }

  void Purge() override;
  bool Load(const std::string& pVFX, int32_t pBufferCount, int32_t pLimit) override;
  void ReturnVFX(engine::GameObject* pInstance) override;
  bool RequestVFXInstance(const std::string& pVFX, engine::GameObject*& pInstance, bool pLoadOnDemand) override;
  bool RequestVFXInstance(const data::FXData& pData, engine::GameObject*& pInstance, bool pLoadOnDemand);

  engine::Transform* Root() const { return root.Get(); }
  // Idle instances in the pool of a name (0 for none).
  size_t IdleCount(const std::string& pVFX) const;
  bool HasPool(const std::string& pVFX) const { return vfxPool.count(pVFX) != 0; }
  size_t InstanceCount() const { return vfxInstanceList.size(); }
  // The sweep of unused assets a purge forces (the engine's by default).
  void SetUnloadUnusedAssets(std::function<void(bool)> pUnload) { unloadUnusedAssets = std::move(pUnload); }

 private:
  using Pool = std::vector<engine::Ref<engine::GameObject>>;

  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  engine::Ref<engine::Transform> root;
  std::map<std::string, Pool> vfxPool;
  std::vector<engine::Ref<engine::GameObject>> vfxInstanceList;
  std::function<void(bool)> unloadUnusedAssets;
  bool subscribed = false;
};
VYK_TYPE_NAME(FXManager, "VYK.Quillon.FXManager")

}  // namespace vyk::quillon
