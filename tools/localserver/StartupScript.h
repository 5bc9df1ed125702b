#pragma once
// StartupScript: the local server's scripted answers to the client's session start-up (test
// scaffolding): the remote configuration over HTTP, the public address echo, and the replies
// to the login request, in one of these modes:
//   - Normal: the login is answered with a server time push, then an AuthNetResponse
//     (minimum build 0, no static data address) whose player is named after the request's
//     device id, with a stable user id made from it (LoginReplyFor);
//   - Maintenance: a MaintenanceNetResponse whose end lies maintenanceSeconds after the
//     moment the script is installed;
//   - UpdateRequired: an AuthNetResponse whose minimum build (minClientAndroid) is 999999;
// and the hostile ones, a server that misbehaves after the connection's ping proof:
//   - DeepNesting: the first login is answered as in Normal, then followed by three frames
//     nested DEEP_NESTING_DEPTH levels deep: a battle report whose free JSON "report" is nested
//     arrays (plain), a time push whose "time" is nested arrays (plain), and a message whose
//     "$type" is nested arrays (LZF-compressed); later logins get the normal answers;
//   - SilentLogin: the login is never answered (nothing else is, either, after it);
//   - Stall: every login is answered as in Normal, then that connection falls silent for
//     good: its pings and requests get no answer.
//
// HTTP paths: CONFIG_PATH answers the remote configuration naming the server's own TCP port
// ({"android":{"version":{"default":{"url":"127.0.0.1:<tcp>","tolvConfigure":false,
// "gameDataHosts":["127.0.0.1"]}}}});
// IP_PATH answers "127.0.0.1" as plain text. A path the HTTP script names is answered
// from the script instead.
//
// Static game data: with a game data folder, GAME_DATA_PATH + "<relative path>" answers the
// bytes of that regular file below the folder (a path with "..", a hidden or absolute part, or
// one that leaves the folder through a link answers 404), and the normal login reply names
// GameDataUrl(<http port>) with gameDataVersion. Without one the reply names no address
// (version 0), so the client's live update has nothing to do.
//
// Bundle faults (the live update's failure paths): with a fault other than None, every served
// file except the bundles' indexes ("bundle.json") and the manifest ("AssetBundleManifest.json")
// is answered corrupted (its last byte changed), truncated (its first half only) or not at all
// (missing: 404).
//
// The server's pushes around a maintenance, for a session already running:
//   - BeginMaintenance: the answer to the client's next ping is followed by a
//     MaintenanceNotificationNetPush whose end lies the given seconds ahead, and later logins
//     get the maintenance reply with that end;
//   - EndMaintenance: the answer to the next ping is followed by an OnlineNotificationNetPush,
//     and later logins get the normal answers of the given options.
// The push of a new game data version, for a session already running: PushGameDataUpdate makes
// the answer to the client's next ping be followed by a GameDataUpdateNetPush naming that version.
//
// Thread safety: the hooks run on the server's threads; the script is fixed once installed.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::localserver {

// The host the remote configuration lists for the static game data.
inline constexpr const char* GAME_DATA_HOST = "127.0.0.1";

enum class StartupMode { Normal, Maintenance, UpdateRequired, DeepNesting, SilentLogin, Stall };
enum class BundleFault { None, Corrupt, Truncate, Missing };

// "corrupt", "truncate", "missing" (and "none"); nullopt for anything else.
std::optional<BundleFault> ParseBundleFault(std::string_view pText);

// "normal", "maintenance", "update-required", "deep-nesting", "silent-login", "stall";
// nullopt for anything else.
std::optional<StartupMode> ParseStartupMode(std::string_view pText);

struct StartupScriptOptions {
  StartupMode mode = StartupMode::Normal;
  int64_t maintenanceSeconds = 60;
  std::string authKey = "local-auth-key";
  // When set, the server time the login push carries (else the server's own clock).
  std::optional<int64_t> serverTimeMs;
  // The folder served under GAME_DATA_PATH and the version the login reply offers with it.
  std::optional<std::filesystem::path> gameDataFolder;
  int32_t gameDataVersion = 0;
  // The HTTP port the reply's game data address names (known once the server has started).
  uint16_t httpPort = 0;
  // The host that address names: the remote configuration lists GAME_DATA_HOST only, so any
  // other one (such as "localhost", the same server by another name) is a host the client must
  // refuse.
  std::string gameDataHost = GAME_DATA_HOST;
  BundleFault bundleFault = BundleFault::None;
};

class StartupScript {
 public:
  static constexpr const char* CONFIG_PATH = "/config";
  static constexpr const char* IP_PATH = "/ip";
  static constexpr size_t DEEP_NESTING_DEPTH = 100000;

  static constexpr const char* GAME_DATA_PATH = "/gamedata/";

  // The address the login reply names for the static game data.
  static std::string GameDataUrl(uint16_t pHttpPort, const std::string& pHost = GAME_DATA_HOST);
  // The bytes of GAME_DATA_PATH's file pRelative below pFolder, or none (see above).
  static std::optional<std::string> ReadGameDataFile(const std::filesystem::path& pFolder, std::string_view pRelative);
  // The answer to a served file's bytes under pFault (see above); none answers 404.
  static std::optional<std::string> ApplyBundleFault(BundleFault pFault, std::string_view pRelative, std::string pBytes);

  explicit StartupScript(StartupScriptOptions pOptions) : options(std::move(pOptions)) {}

  // Scripts the login replies on pProtocol (persistent scripts).
  void Install(GameProtocol& pProtocol) const;
  // The hook for LocalServerOptions::onHttpGet. pTcpPort is read when a request comes (the
  // port is known only once the server has started).
  std::function<std::optional<HttpAnswer>(const std::string&)> HttpHook(std::shared_ptr<std::atomic<uint16_t>> pTcpPort) const;

  static nlohmann::ordered_json RemoteConfiguration(uint16_t pTcpPort);
  static void BeginMaintenance(GameProtocol& pProtocol, int64_t pSeconds);
  static void EndMaintenance(GameProtocol& pProtocol, StartupScriptOptions pNormal);
  static void PushGameDataUpdate(GameProtocol& pProtocol, const std::string& pVersion);
  nlohmann::ordered_json LoginReply() const;
  // The login reply for a device: in the normal and update-required modes the player is named
  // after the device id (cut to 64 bytes) and gets a stable id made from it.
  nlohmann::ordered_json LoginReplyFor(const std::string& pDeviceId) const;
  static int64_t StableUserId(const std::string& pDeviceId);
  // Where DeeplyNestedMessage nests: the integer "time" of a GetServerTimeNetResponse, the
  // "$type" itself, or the free JSON "report" of a BattleReportNetResponse.
  enum class Nesting { WrongTypedMember, TypeTag, FreeJsonMember };
  // The envelope text of a message nested pDepth arrays deep. Built as text: no JSON value of
  // this process ever holds it.
  static std::string DeeplyNestedMessage(size_t pDepth, Nesting pWhere);

 private:
  StartupScriptOptions options;
};

}  // namespace vyk::localserver
