/*
 * Turns the startup options into the server's answers to a client's session start: scripted
 * actions for the login and ping requests on a GameProtocol, and a hook that serves the HTTP
 * paths. Install builds on LoginReply, either fixing the actions when it runs or registering a
 * handler that builds them per login. A reply naming game data needs the HTTP port, so main
 * installs once more after the server has started. The maintenance functions reinstall the login
 * and script the next ping as well, so a session already running learns of the change.
 */
#include "tools/localserver/StartupScript.h"

#include <algorithm>

#include <atomic>
#include <chrono>
#include <utility>
#include <system_error>

#include "core/FileSystem.h"

namespace vyk::localserver {
namespace {

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Matches exact, lower-case names. main falls back to Normal on nullopt, so a mode added to its
// --mode list but not here would quietly run as Normal.
std::optional<StartupMode> ParseStartupMode(std::string_view pText) {
  if (pText == "normal") return StartupMode::Normal;
  if (pText == "maintenance") return StartupMode::Maintenance;
  if (pText == "update-required") return StartupMode::UpdateRequired;
  if (pText == "deep-nesting") return StartupMode::DeepNesting;
  if (pText == "silent-login") return StartupMode::SilentLogin;
  if (pText == "stall") return StartupMode::Stall;
  return std::nullopt;
}

nlohmann::ordered_json StartupScript::RemoteConfiguration(uint16_t pTcpPort) {
  // The port is only known after the server has started, so this is built per request. json::array
  // keeps the single host a list instead of leaving its type to brace deduction.
  nlohmann::ordered_json section = {{"url", "127.0.0.1:" + std::to_string(pTcpPort)},
                                    {"tolvConfigure", false},
                                    {"gameDataHosts", nlohmann::ordered_json::array({GAME_DATA_HOST})}};
  return {{"android", {{"version", {{"default", section}}}}}};
}

// Built anew on each call, so the maintenance end counts from the call: 60 seconds gives the
// current time plus 60,000 ms. Callers that need one fixed end must keep the returned value.
nlohmann::ordered_json StartupScript::LoginReply() const {
  if (options.mode == StartupMode::Maintenance) {
    return {{"$type", Tag("MaintenanceNetResponse")},
            {"localizationId", "MAINTENANCE_MESSAGE"},
            {"endTime", NowMs() + options.maintenanceSeconds * 1000},
            {"minClientAndroid", 0},
            {"minClientIos", 0},
            {"staticGameDataUrl", ""},
            {"versionNumber", 0}};
  }
  // The data address and its version both depend on gameDataFolder, so they are offered together
  // or left as an empty string and 0. The address uses options.httpPort as it stands, which is 0
  // until the caller fills it in.
  return {{"$type", Tag("AuthNetResponse")},
          {"authKey", options.authKey},
          {"avatar", 1},
          {"name", "Local Player"},
          {"user", {{"id", 1001}, {"created", "2024-01-01T00:00:00Z"}, {"lastLogin", "2024-01-01T00:00:00Z"},
                    {"ban", false}, {"mute", false}}},
          {"minClientAndroid", options.mode == StartupMode::UpdateRequired ? 999999 : 0},
          {"minClientIos", 0},
          {"staticGameDataUrl", options.gameDataFolder ? GameDataUrl(options.httpPort, options.gameDataHost) : std::string()},
          {"versionNumber", options.gameDataFolder ? options.gameDataVersion : 0}};
}

std::string StartupScript::GameDataUrl(uint16_t pHttpPort, const std::string& pHost) {
  return "http://" + pHost + ":" + std::to_string(pHttpPort) + "/gamedata";
}

std::optional<std::string> StartupScript::ReadGameDataFile(const std::filesystem::path& pFolder,
                                                           std::string_view pRelative) {
  namespace fs = std::filesystem;
  const fs::path relative{std::string(pRelative)};
  // Joining an absolute path to the root with operator/ would discard the root, so such a path is
  // refused before the join. "/gamedata//x" arrives here as "/x", for example.
  if (pRelative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    const std::string name = part.string();
    // The empty check must come before front(). It also refuses a trailing slash, since "a/"
    // iterates as "a" and then an empty part.
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return std::nullopt;
  }
  std::error_code error;
  const fs::path root = fs::canonical(pFolder, error);
  if (error) return std::nullopt;
  // canonical resolves links and fails if the file does not exist, so a missing file ends here as
  // nullopt and the comparison below works on real locations.
  const fs::path file = fs::canonical(root / relative, error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  // A link must not lead out of the folder.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // The whole root must be matched part by part, not as text: for root /srv/data, /srv/data/a.bin
  // passes, while /srv/database/a.bin differs at the second name and is refused.
  if (rootEnd != root.end()) return std::nullopt;
  return library::FileSystem::ReadAllBytes(file.string());
}

std::optional<BundleFault> ParseBundleFault(std::string_view pText) {
  if (pText == "none") return BundleFault::None;
  if (pText == "corrupt") return BundleFault::Corrupt;
  if (pText == "truncate") return BundleFault::Truncate;
  if (pText == "missing") return BundleFault::Missing;
  return std::nullopt;
}

std::optional<std::string> StartupScript::ApplyBundleFault(BundleFault pFault, std::string_view pRelative,
                                                           std::string pBytes) {
  const size_t slash = pRelative.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? pRelative : pRelative.substr(slash + 1);
  // Only the last path part counts, so "android/bundle.json" is passed through unchanged at any
  // depth. The client can then still read the indexes and meets the fault in the files they list.
  if (pFault == BundleFault::None || file == "bundle.json" || file == "AssetBundleManifest.json") return pBytes;
  switch (pFault) {
    case BundleFault::Corrupt:
      // An empty file has no last byte to change, so it gets one byte instead and still differs
      // from the original.
      if (pBytes.empty()) return std::string("x");
      // Flipping the lowest bit always changes the byte and keeps the length: 0x41 becomes 0x40.
      pBytes.back() = static_cast<char>(pBytes.back() ^ 0x01);
      return pBytes;
    case BundleFault::Truncate:
      // Integer division rounds down: 5 bytes become 2, and a single byte becomes an empty answer.
      pBytes.resize(pBytes.size() / 2);
      return pBytes;
    case BundleFault::Missing:
    case BundleFault::None:
      break;
  }
  // Missing ends here. None has already returned above and is listed in the switch only for
  // completeness.
  return std::nullopt;
}

std::string StartupScript::DeeplyNestedMessage(size_t pDepth, Nesting pWhere) {
  std::string text;
  switch (pWhere) {
    case Nesting::WrongTypedMember:
      text = R"({"data":{"$type":")" + Tag("GetServerTimeNetResponse") + R"(","time":)";
      break;
    case Nesting::TypeTag:
      text = R"({"data":{"$type":)";
      break;
    case Nesting::FreeJsonMember:
      text = R"({"data":{"$type":")" + Tag("BattleReportNetResponse") + R"(","report":)";
      break;
  }
  // Equal runs of brackets keep the text valid JSON, so depth is its only oddity. With pDepth 2
  // the nested value is [[]], and the closing braces end "data" and the envelope.
  text.append(pDepth, '[');
  text.append(pDepth, ']');
  text += "}}";
  return text;
}

void StartupScript::Install(GameProtocol& pProtocol) const {
  const nlohmann::ordered_json time = {{"$type", Tag("GetServerTimeNetResponse")},
                                       {"time", options.serverTimeMs.value_or(NowMs())}};
  // The time push stands before the login reply, so the client has the server's time first.
  std::vector<ScriptedAction> answers{ScriptedAction::Push(time), ScriptedAction::Reply(LoginReply())};
  switch (options.mode) {
    case StartupMode::SilentLogin:
      // The login is still scripted below, but with no actions, which leaves it unanswered.
      answers.clear();
      break;
    case StartupMode::Stall:
      answers.push_back(ScriptedAction::StallConnection());
      break;
    case StartupMode::DeepNesting: {
      std::vector<ScriptedAction> first = answers;
      // The flag selects compression for the frame; only the nested type tag is sent compressed.
      const std::pair<Nesting, bool> frames[] = {
          {Nesting::FreeJsonMember, false}, {Nesting::WrongTypedMember, false}, {Nesting::TypeTag, true}};
      for (const auto& [where, compress] : frames) {
        first.push_back(ScriptedAction::Raw(
            GameProtocol::MakeJsonTextFrame(DeeplyNestedMessage(DEEP_NESTING_DEPTH, where), compress)));
      }
      // Covers the first login only. The break then leads to the persistent script below, which
      // gives later logins the plain answers.
      pProtocol.Script("AuthNetRequest", std::move(first), GameProtocol::Use::Once);
      break;
    }
    case StartupMode::Normal:
    case StartupMode::UpdateRequired: {
      // Each login is answered for its own device.
      pProtocol.ClearScript("AuthNetRequest");
      // The handler holds a copy of the script because Install is also called on temporaries, in
      // EndMaintenance for instance. Time and reply are made per login, unlike the scripted modes.
      pProtocol.SetHandler("AuthNetRequest", [script = *this](const nlohmann::ordered_json& pRequest) {
        const nlohmann::ordered_json now = {{"$type", Tag("GetServerTimeNetResponse")},
                                            {"time", script.options.serverTimeMs.value_or(NowMs())}};
        const std::string device = pRequest.contains("deviceId") && pRequest["deviceId"].is_string()
                                       ? pRequest["deviceId"].get<std::string>()
                                       : std::string();
        return std::vector<ScriptedAction>{ScriptedAction::Push(now), ScriptedAction::Reply(script.LoginReplyFor(device))};
      });
      // Returning skips the Script call below, which would give every login the same fixed
      // answers.
      return;
    }
    default:
      break;
  }
  pProtocol.Script("AuthNetRequest", std::move(answers), GameProtocol::Use::Always);
}

int64_t StartupScript::StableUserId(const std::string& pDeviceId) {
  // FNV-1a over the bytes, folded into 1000 .. 999,999,999 (a positive id that stays the same).
  uint64_t hash = 14695981039346656037ull;
  // The unsigned char matters: a signed one would extend bytes above 127 into the high bits and
  // give other ids. The multiplication wraps modulo 2^64 by design.
  for (const unsigned char c : pDeviceId) hash = (hash ^ c) * 1099511628211ull;
  // The remainder is 0 to 999,998,999, so adding 1000 gives the stated range. Different devices
  // can share an id, as the hash is folded.
  return static_cast<int64_t>(1000 + hash % 999'999'000ull);
}

nlohmann::ordered_json StartupScript::LoginReplyFor(const std::string& pDeviceId) const {
  nlohmann::ordered_json reply = LoginReply();
  // A maintenance reply has no user, and the assignments below would add one to it. An empty
  // device id keeps "Local Player" and id 1001.
  if (reply["$type"] != Tag("AuthNetResponse") || pDeviceId.empty()) return reply;
  std::string name = pDeviceId.substr(0, 64);
  // A cut inside a character, or a device id that is not UTF-8, is written with replacement marks.
  reply["name"] = nlohmann::ordered_json::parse(
      nlohmann::ordered_json(name).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  reply["user"]["id"] = StableUserId(pDeviceId);
  return reply;
}

void StartupScript::BeginMaintenance(GameProtocol& pProtocol, int64_t pSeconds) {
  StartupScriptOptions maintenance;
  maintenance.mode = StartupMode::Maintenance;
  maintenance.maintenanceSeconds = pSeconds;
  const StartupScript script(maintenance);
  script.Install(pProtocol);
  // The push reuses the reply's fields under another type. It is built after Install, so its end
  // may lie a few milliseconds after the one logins get.
  nlohmann::ordered_json push = script.LoginReply();
  push["$type"] = Tag("MaintenanceNotificationNetPush");
  pProtocol.Script("PingNetRequest",
                   {ScriptedAction::Reply({{"$type", Tag("PingNetResponse")}}), ScriptedAction::Push(std::move(push))},
                   GameProtocol::Use::Once);
}

void StartupScript::EndMaintenance(GameProtocol& pProtocol, StartupScriptOptions pNormal) {
  // Overrides the caller's mode, so the options that started the maintenance can be passed in as
  // they are.
  pNormal.mode = StartupMode::Normal;
  StartupScript(std::move(pNormal)).Install(pProtocol);
  pProtocol.Script("PingNetRequest",
                   {ScriptedAction::Reply({{"$type", Tag("PingNetResponse")}}),
                    ScriptedAction::Push({{"$type", Tag("OnlineNotificationNetPush")}})},
                   GameProtocol::Use::Once);
}

// Scripts the ping only; the version that logins offer stays as installed.
void StartupScript::PushGameDataUpdate(GameProtocol& pProtocol, const std::string& pVersion) {
  pProtocol.Script("PingNetRequest",
                   {ScriptedAction::Reply({{"$type", Tag("PingNetResponse")}}),
                    ScriptedAction::Push({{"$type", Tag("GameDataUpdateNetPush")}, {"Version", pVersion}})},
                   GameProtocol::Use::Once);
}

std::function<std::optional<HttpAnswer>(const std::string&)> StartupScript::HttpHook(
    std::shared_ptr<std::atomic<uint16_t>> pTcpPort) const {
  // Captures copies of the folder and fault rather than this, so the hook does not depend on the
  // script's lifetime. The port is shared because main stores it after the hook is made.
  return [pTcpPort, folder = options.gameDataFolder,
          fault = options.bundleFault](const std::string& pPath) -> std::optional<HttpAnswer> {
    if (pPath == CONFIG_PATH) return HttpAnswer{200, "application/json", RemoteConfiguration(pTcpPort->load()).dump()};
    if (pPath == IP_PATH) return HttpAnswer{200, "text/plain", "127.0.0.1"};
    const std::string_view prefix = GAME_DATA_PATH;
    // rfind with position 0 tests for a prefix. "/gamedata/a/b.bin" leaves "a/b.bin", and a bare
    // "/gamedata/" leaves an empty path, which ReadGameDataFile refuses.
    if (folder && pPath.rfind(prefix, 0) == 0) {
      const std::string_view relative = std::string_view(pPath).substr(prefix.size());
      if (auto bytes = ReadGameDataFile(*folder, relative)) {
        if (auto served = ApplyBundleFault(fault, relative, std::move(*bytes))) {
          return HttpAnswer{200, "application/octet-stream", std::move(*served)};
        }
      }
    }
    return std::nullopt;
  };
}

}  // namespace vyk::localserver
