/*
 * Serves two account endpoints from one state shared by all copies of the hook. The login checks a
 * signed query, finds or creates the device's id and issues a random key for it; the lookup turns
 * such a key back into the id. A key therefore resolves only after a login on the same state, and
 * other paths give nullopt.
 */
#include "tools/localserver/GuestAccountScript.h"

#include <openssl/rand.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Md5.h"

namespace vyk::localserver {
namespace {

std::string Hex(const unsigned char* pBytes, size_t pCount) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < pCount; ++i) {
    // The high nibble comes first, so byte 0x3A becomes "3a" and 16 bytes become 32 characters.
    text += HEX[pBytes[i] >> 4];
    text += HEX[pBytes[i] & 0x0F];
  }
  return text;
}

std::string RandomKey() {
  std::array<unsigned char, 16> bytes{};
  // The buffer starts zeroed, so going on after a failure could give several logins the same key.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
  return Hex(bytes.data(), bytes.size());
}

// A missing parameter reads the same as one sent empty.
std::string Param(const std::map<std::string, std::string>& pQuery, const char* pName) {
  const auto it = pQuery.find(pName);
  return it == pQuery.end() ? std::string() : it->second;
}

HttpAnswer Json(const nlohmann::json& pBody, GuestLoginMode pMode) {
  HttpAnswer answer;
  answer.body = pBody.dump();
  // Refusals pass through here too, so in this mode they also carry the text after their JSON.
  if (pMode == GuestLoginMode::TrailingText) answer.body += GuestAccountScript::TRAILING_TEXT;
  return answer;
}

HttpAnswer Refusal(const std::string& pWhy, GuestLoginMode pMode) {
  return Json(nlohmann::json{{"errCode", 1}, {"errStr", pWhy}}, pMode);
}

}  // namespace

std::optional<GuestAccountKeys> GuestAccountKeys::FromPlatformSettingsFile(const std::string& pPath) {
  std::ifstream file(pPath);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  // Bad JSON, an absent member and a value that is not a string all throw here and end as nullopt.
  try {
    const auto json = nlohmann::json::parse(text.str());
    const auto& guest = json.at("guestLogin");
    return GuestAccountKeys{guest.at("gameId").get<std::string>(), guest.at("publicKey").get<std::string>(),
                            guest.at("keyString").get<std::string>()};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string GuestAccountScript::Md5Hex(const std::string& pText) { return library::Md5::Hex(pText); }

std::function<std::optional<HttpAnswer>(const std::string&, const std::map<std::string, std::string>&)>
GuestAccountScript::HttpHook() const {
  // The hook captures the shared state and not the script, so it may outlive the script object.
  return [state = state](const std::string& pPath, const std::map<std::string, std::string>& pQuery) -> std::optional<HttpAnswer> {
    if (pPath == "/public/guest_user_login_vyk") {
      if (state->mode == GuestLoginMode::Error) return Refusal("guest login refused", state->mode);
      const std::string guest = Param(pQuery, "m_guest");
      const std::string key = Param(pQuery, "m_key");
      // The order matters: guest "dev1", public key "PK" and key "K" hash the text "dev1PKK".
      const std::string expected = Md5Hex(guest + state->keys.publicKey + key);
      if (guest.empty() || key != state->keys.keyString || Param(pQuery, "m_game_id") != state->keys.gameId ||
          Param(pQuery, "m_data") != expected) {
        return Refusal("signature mismatch", state->mode);
      }
      std::lock_guard guard(state->lock);
      // The size is read before the insertion, so the first device gets 100001 and the second
      // 100002. For a known device emplace keeps the old entry and the computed id is dropped.
      auto [it, added] = state->idsByDevice.emplace(guest, FIRST_VYK_ID + static_cast<int64_t>(state->idsByDevice.size()));
      const std::string accessKey = RandomKey();
      // Keys from earlier logins stay in the map, so several can lead to one id.
      state->idsByAccessKey[accessKey] = it->second;
      nlohmann::json account{{"vykid", std::to_string(it->second)}, {"platformUid", guest}, {"access_key", accessKey},
                             {"login", "1"},  {"hasbind", "0"}};
      return Json(nlohmann::json{{"errCode", 0}, {"errStr", ""}, {"result", {{"0", account}}}, {"result_type", "guest"}},
                  state->mode);
    }
    if (pPath == "/vykaccount/get_vykid_by_key") {
      if (state->mode == GuestLoginMode::Error) return Refusal("access key check refused", state->mode);
      std::lock_guard guard(state->lock);
      const auto it = state->idsByAccessKey.find(Param(pQuery, "signed_key"));
      if (it == state->idsByAccessKey.end()) return Refusal("unknown access key", state->mode);
      nlohmann::json user{{"vykid", std::to_string(it->second)}, {"login_type", "guest"}, {"platformUid", ""}, {"ext_data", ""}};
      return Json(nlohmann::json{{"errCode", 0}, {"errStr", ""}, {"result", user}, {"result_type", "guest"}}, state->mode);
    }
    return std::nullopt;
  };
}

}  // namespace vyk::localserver
