#include "client/installer/BattleReplayDebugInstaller.h"

#include <memory>

#include "app/runtime/MainLoopUtility.h"
#include "assets/loaders/BattleAssetManager.h"
#include "core/ResourceManager.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

namespace {

// The application-wide pools, disposed with the tool scene's container.
class DisposableResourceManager final : public library::ResourceManager, public di::IDisposable {
 public:
  using library::ResourceManager::ResourceManager;
  void Dispose() override { library::ResourceManager::Dispose(); }
};

void BindResourceManager(LightweightInstaller& pInstaller) {
  di::Container& services = *pInstaller.Container();
  auto mainLoop = services.Resolve<library::IMainLoopUtility>();
  services.BindInstance<library::IResourceManager>(std::make_shared<DisposableResourceManager>(*mainLoop));
  pInstaller.BindIDisposable<library::IResourceManager>();
}

// The replay's pools (callers use the class itself).
void BindBattleAssets(LightweightInstaller& pInstaller) {
  di::Container& services = *pInstaller.Container();
  auto battle = services.BindSingleNonLazy<BattleAssetManager>();
  services.BindInstance<IBattleAssetManager>(battle);
}

}  // namespace

const std::vector<LightweightInstaller::FeatureRow>& BattleReplayDebugInstaller::ReplayRows() {
  static const std::vector<FeatureRow> rows = {
      {"DeviceScalerManager", "created", true, nullptr},
      {"IFXManager", "resolved", true, nullptr},
      {"IResourceManager", "resolved", true, &BindResourceManager},
      {"IBattleAssetManager", "created", false, &BindBattleAssets},
  };
  return rows;
}

void BattleReplayDebugInstaller::InstallBindings() {
  CheckReady();
  installationStart.Invoke();
  StartCoroutine(ReplayLoadRoutine());
}

engine::Routine BattleReplayDebugInstaller::ReplayLoadRoutine() {
  installationCompleted = false;
  co_await LoadRoutine();
  for (const FeatureRow& row : ReplayRows()) {
    if (row.IsBound()) row.Bind(*this);
  }
  // The objective manager's quick start and the replay's temporary sprite system follow here
  // once those services are part of this client.
  installationCompleted = true;
  installationComplete.Invoke();
}

}  // namespace vyk::quillon
