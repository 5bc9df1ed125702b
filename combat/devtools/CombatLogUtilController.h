#pragma once
// CombatLogUtilController: the headless re-simulation tool. It connects to a configured server,
// logs in with the tool's test device identity, fetches one battle report by id, runs the shared
// combat script on the report's battle parameters and can write the script's JSON result to
// "<data folder>/BattleLogs/<report id>.json". Every step and every failure is a status line.
//
// Guarantees:
//   - A failed connect, a login or fetch answered otherwise than expected, or a failing script
//     ends the chain with a status line; nothing after it runs.
//   - The report id names the file only when it is plain (letters, digits, '-', '_', '.', not
//     starting with '.', at most 128 characters); any other id is refused with a status line and
//     nothing is written. The file is written whole (a temporary file renamed over the target),
//     so an earlier file is replaced, never left half written; a failed write is a status line.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ActionSet.h"
#include "core/Value.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

class SharedScriptingManager;

class CombatLogUtilController : public std::enable_shared_from_this<CombatLogUtilController> {
 public:
  static constexpr std::string_view LOG_FOLDER = "/BattleLogs";

  struct Settings {
    std::string Hostname;
    int32_t Port = 0;
    std::string ReportId;
    bool ShouldGenerateReport = false;
    // The tool's test device identity for the login.
    std::string DeviceId = "combat-log-util";
  };

  CombatLogUtilController(Settings pSettings, std::shared_ptr<network::IQuillonServerConnection> pConnection,
                          std::shared_ptr<SharedScriptingManager> pSharedScripting);
  ~CombatLogUtilController();

  // Raised with each progress line.
  library::ActionSet<std::string> StatusUpdate;

  void Start();
  void Login();
  void FetchBattleReport(const std::string& pReportId);
  void RunCombat(const library::ValueDictionary& pBattleParams, const std::string& pReportId);
  // The path written, or empty when the id was refused or the write failed.
  std::string PersistBattle(const std::string& pContents, const std::string& pReportId);
  static bool IsPlainReportId(std::string_view pReportId);

 private:
  void UpdateStatus(const std::string& pMessage);
  void OnConnected();
  void OnConnectionFailed();
  void Unsubscribe();

  Settings settings;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<SharedScriptingManager> sharedScriptingManager;
  bool subscribed = false;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
