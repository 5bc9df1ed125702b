#pragma once
// LightweightInstaller: the service installer of developer tool scenes and demo scenes. It binds
// a reduced set of services in a fixed order and loads the game content a tool needs (asset
// bundles, game data, texts, shared scripts) without running the start-up job graph.
//
// InstallBindings starts LoadRoutine on the installer component; LoadRoutine:
//   1. clears IsFinished;
//   2. hands the scene's container to GameContainer;
//   3. makes "_ContainerHeartbeat" with the heartbeat (IHeartbeat) and the main-loop utility on
//      it (IMainLoopUtility);
//   4. binds IGameSettings to the scene's settings, then the server connection over the
//      main-loop utility and the settings' connection settings (IQuillonServerConnection);
//   5. the notification centre (INotificationCenter) and the data centre (IDataCenter);
//   6. a task runner without thread limit (ITaskRunner) and the context manager
//      (IGameContextManager);
//   7. the start-up manager, made by the container (IInitializationManager);
//   8. the feature services, in their fixed order (FeatureRows). Telemetry goes without the
//      platform SDKs and the objective engine without a retry scheduler; no start-up job runs,
//      so the objective engine, the mercenary roster and the user service stay uninitialised
//      until a tool starts them (BattleReplayDebugInstaller quick-starts the objectives);
//   9. makes the scene's sprite definition (when one is set) the current one, initialises the
//      model contexts' game systems (UIModelContextBase::InitializeGameSystems) and sets the UI
//      shaders "UI/UIGreyscale", "UI/UIDesaturation", "UI/Default";
//  10. runs the content loading (RunContentLoading: each step to its end, in order: the asset
//      bundles, the game data, the texts of the asset bundles, the shared scripts; texts or
//      scripts that cannot be loaded are logged as errors and the loading goes on);
//  11. initialises the model contexts' game systems again, lets the application run in the
//      background, stops the screen from sleeping and sets IsFinished.
//
// What holds:
//   - IsFinished is false from the start of LoadRoutine until its last step has ended; demo
//     scenes wait for it.
//   - InstallBindings throws std::logic_error, binding nothing, when the container or the game
//     settings are missing.
//   - A failing step ends the routine (the engine logs it under "Initialization") and
//     IsFinished stays false.
//
// Main thread only.
//
//   auto* installer = GameObject::Create("SceneContext")->AddComponent<LightweightInstaller>();
//   installer->SetGameSettings(settings);
//   installer->SetContainer(&container);
//   installer->InstallBindings();
//   while (!installer->IsFinished()) engine.Step(1.0f / 30);

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "client/installer/GameSettings.h"
#include "client/installer/SceneInstaller.h"
#include "logic/preview/IPreviewInstaller.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "ui/windows/library/SpriteDefinition.h"

namespace vyk::quillon {

class LightweightInstaller : public engine::Cloneable<LightweightInstaller, SceneInstaller>, public demo::IPreviewInstaller {
 public:
  LightweightInstaller() = default;
  // A copy takes the scene's settings and sprite definition; it is not finished.
  LightweightInstaller(const LightweightInstaller& pOther)
      : Cloneable(pOther), demo::IPreviewInstaller(pOther), gameSettings(pOther.gameSettings),
        spriteDefinition(pOther.spriteDefinition) {}

  static constexpr int32_t TASK_RUNNER_THREAD_LIMIT = 2147483647;

  // One feature service of step 8.
  struct FeatureRow {
    std::string_view Contract;
    std::string_view How;  // "resolved", "created", "loaded", "bound"
    bool Disposal = false;
    void (*Bind)(LightweightInstaller&) = nullptr;  // null: not part of this client yet
    bool IsBound() const { return Bind != nullptr; }
  };
  static const std::vector<FeatureRow>& FeatureRows();

  // Runs a service's own disposal with the scene's container: the shared scripts of the
  // ISharedScriptingManager row, the effects' pools of the replay's IFXManager row.
  class SharedScriptingDisposal final : public di::IDisposable {
   public:
    explicit SharedScriptingDisposal(std::function<void()> pDispose) : dispose(std::move(pDispose)) {}
    void Dispose() override {
      if (dispose) dispose();
      dispose = nullptr;
    }

   private:
    std::function<void()> dispose;
  };

  void SetGameSettings(std::shared_ptr<GameSettings> pGameSettings) { gameSettings = std::move(pGameSettings); }
  // The scene's sprite definition (optional).
  void SetSpriteDefinition(std::shared_ptr<SpriteDefinition> pDefinition) { spriteDefinition = std::move(pDefinition); }
  const std::shared_ptr<SpriteDefinition>& GetSpriteDefinition() const { return spriteDefinition; }

  const std::shared_ptr<GameSettings>& GetGameSettings() const { return gameSettings; }

  void InstallBindings() override;
  bool IsFinished() const override { return isFinished; }

 protected:
  virtual engine::Routine LoadRoutine();
  // Step 9: the asset bundles' initialisation, the game data load, the texts from the bundles
  // and the shared scripting manager's initialisation, each run to its end in this order. The
  // texts and the shared scripts are not part of this client yet.
  virtual engine::Routine RunContentLoading();

  void CheckReady() const;

  std::shared_ptr<GameSettings> gameSettings;
  std::shared_ptr<SpriteDefinition> spriteDefinition;
  bool isFinished = false;
};

}  // namespace vyk::quillon
