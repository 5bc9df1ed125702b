#pragma once
// CombatLogUtilInstaller: the installer of the battle-log tool scene, which fetches one battle
// report from a server and re-simulates it.
//
// InstallBindings, in this order: hands its container to GameContainer; the scene object
// "Heartbeat" with the heartbeat (IHeartbeat) and the main-loop utility (IMainLoopUtility); a
// task runner without thread limit (ITaskRunner); the server connection over the game settings'
// connection settings (IQuillonServerConnection); the notification centre and the data centre;
// the context manager (IGameContextManager); the start-up manager made by the container
// (IInitializationManager); the tool's services (ToolRows, in their order: the game data, the
// asset manager, the condition evaluator, the blob store, telemetry, the objective engine and the
// server time, each resolved at once, then the game scripts and the shared scripts over the
// same script texts); starts the script set-up routine (the asset bundles, the game data, the texts of
// the bundles and the shared scripts, each to its end, then the battle-log controller); binds
// the CombatLogSettings made from the scene's four values.
//
// What holds: InstallBindings throws std::logic_error, binding nothing, without a container or
// game settings.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/installer/GameSettings.h"
#include "client/installer/SceneInstaller.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class CombatLogUtilController;

// What the battle-log tool is to fetch.
struct CombatLogSettings {
  std::string Hostname;
  int32_t Port = 0;
  std::string ReportId;
  bool ShouldGenerateReport = false;
};

class CombatLogUtilInstaller : public engine::Cloneable<CombatLogUtilInstaller, SceneInstaller> {
 public:
  CombatLogUtilInstaller() = default;
  // A copy takes the scene's settings and report; it has no tool running.
  CombatLogUtilInstaller(const CombatLogUtilInstaller& pOther)
      : Cloneable(pOther),
        gameSettings(pOther.gameSettings),
        hostname(pOther.hostname),
        port(pOther.port),
        reportId(pOther.reportId),
        shouldGenerateReport(pOther.shouldGenerateReport) {}

  static constexpr const char* HEARTBEAT_NAME = "Heartbeat";
  static constexpr int32_t TASK_RUNNER_THREAD_LIMIT = 2147483647;

  struct ToolRow {
    std::string_view Contract;
    bool Disposal = false;
    void (*Bind)(CombatLogUtilInstaller&) = nullptr;
    bool IsBound() const { return Bind != nullptr; }
  };
  static const std::vector<ToolRow>& ToolRows();

  // Runs a scripting manager's own disposal at the container's teardown.
  class ScriptingDisposal final : public di::IDisposable {
   public:
    explicit ScriptingDisposal(std::function<void()> pDispose) : dispose(std::move(pDispose)) {}
    void Dispose() override {
      if (dispose) dispose();
      dispose = nullptr;
    }

   private:
    std::function<void()> dispose;
  };

  // Scene values.
  void SetGameSettings(std::shared_ptr<GameSettings> pGameSettings) { gameSettings = std::move(pGameSettings); }
  const std::shared_ptr<GameSettings>& GetGameSettings() const { return gameSettings; }
  void SetReport(std::string pHostname, int32_t pPort, std::string pReportId, bool pShouldGenerateReport) {
    hostname = std::move(pHostname);
    port = pPort;
    reportId = std::move(pReportId);
    shouldGenerateReport = pShouldGenerateReport;
  }

  void InstallBindings() override;
  bool IsScriptSetupDone() const { return scriptSetupDone; }
  // The battle-log controller, started once the script set-up is done.
  const std::shared_ptr<CombatLogUtilController>& Controller() const { return controller; }

 protected:
  // Waits for the asset bundles, the game data, the texts and the shared scripts in this order,
  // then starts the battle-log controller with the scene's report values (its status lines go
  // to the log).
  virtual engine::Routine ScriptSetupRoutine();

 private:
  std::shared_ptr<GameSettings> gameSettings;
  std::string hostname;
  int32_t port = 0;
  std::string reportId;
  bool shouldGenerateReport = false;
  bool scriptSetupDone = false;
  std::shared_ptr<CombatLogUtilController> controller;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
