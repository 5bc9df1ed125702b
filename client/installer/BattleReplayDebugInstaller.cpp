#include "client/installer/BattleReplayDebugInstaller.h"

#include <memory>

#include "app/runtime/MainLoopUtility.h"
#include "assets/loaders/BattleAssetManager.h"
#include "client/installer/AssetServices.h"
#include "combat/battlefield/FXManager.h"
#include "core/ResourceManager.h"
#include "diag/device/DeviceScalerManager.h"
#include "platform/di/IDisposable.h"
#include "social/quests/objectives/ObjectiveManager.h"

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

// The device scaling over the game data's table, chosen at once (no start-up job runs here).
void BindDeviceScaler(LightweightInstaller& pInstaller) {
  di::Container& services = *pInstaller.Container();
  auto manager = AssetServices::MakeDeviceScaler(services);
  services.BindInstance<library::device::DeviceScalerManager>(manager);
  services.BindInstance<IDeviceScalerManager>(manager);
  pInstaller.BindIDisposable<library::device::DeviceScalerManager>();
  manager->InitializeManager();
}

// The effects' pools, purged with the tool scene's container.
void BindFXManager(LightweightInstaller& pInstaller) {
  di::Container& services = *pInstaller.Container();
  auto manager = std::make_shared<FXManager>(services.Resolve<library::IMainLoopUtility>());
  manager->Inject(services);
  services.BindInstance<FXManager>(manager);
  services.BindInstance<IFXManager>(manager);
  using Disposal = LightweightInstaller::SharedScriptingDisposal;
  services.BindInstance<Disposal>(std::make_shared<Disposal>([manager] { manager->Dispose(); }), "IFXManager");
  services.BindDisposable<Disposal>("IFXManager");
}

// The replay's pools (callers use the class itself), with their root made at once: no start-up
// job runs here to initialise them.
void BindBattleAssets(LightweightInstaller& pInstaller) {
  di::Container& services = *pInstaller.Container();
  auto battle = services.BindSingleNonLazy<BattleAssetManager>();
  services.BindInstance<IBattleAssetManager>(battle);
  battle->InitializeSystem();
}

}  // namespace

const std::vector<LightweightInstaller::FeatureRow>& BattleReplayDebugInstaller::ReplayRows() {
  static const std::vector<FeatureRow> rows = {
      {"DeviceScalerManager", "created", true, &BindDeviceScaler},
      {"IFXManager", "resolved", true, &BindFXManager},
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
  // The objective engine's registry, without the start-up graph.
  if (auto objectives = Container()->TryResolve<objectives::ObjectiveManager>()) objectives->QuickInitializeManager();
  // The replay's sprites, over the scene's collections.
  if (const SpriteCollectionHolder* collections = SpriteCollections.Get()) TempSpriteSystem::Setup(*collections);
  installationCompleted = true;
  installationComplete.Invoke();
}

}  // namespace vyk::quillon
