#pragma once
// GuestAccountScript: the account platform's guest login endpoints of the local server.
//
//   GET /public/guest_user_login_vyk?m_guest=&m_key=&m_data=&m_device_type=&m_game_id=&keep_time=
//     m_data must be MD5(m_guest + the login public key + m_key) in lowercase hex, m_key the key
//     string and m_game_id the product id of the platform settings file; then the device (m_guest)
//     gets its platform id (the same one on every login, new devices counting up from
//     FIRST_VYK_ID) and a fresh random access key:
//     {"errCode":0,"errStr":"","result":{"0":{"vykid":"..","platformUid":"..","access_key":"..",
//      "login":"1","hasbind":"0"}},"result_type":"guest"}
//     A wrong signature, key or product answers {"errCode":1,"errStr":"signature mismatch"}.
//   GET /vykaccount/get_vykid_by_key?signed_key=
//     {"errCode":0,...,"result":{"vykid":"..","login_type":"guest",..}} for a key it issued,
//     else errCode 1.
// Modes: Normal; TrailingText (each answer followed by text after its JSON); Error (errCode 1).
//
// Thread safety: the hook runs on HTTP worker threads; the accounts are kept under a lock.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "tools/localserver/LocalServer.h"

namespace vyk::localserver {

enum class GuestLoginMode { Normal, TrailingText, Error };

struct GuestAccountKeys {
  std::string gameId;
  std::string publicKey;
  std::string keyString;
  // The "guestLogin" member of a platform settings file; none when it cannot be read.
  static std::optional<GuestAccountKeys> FromPlatformSettingsFile(const std::string& pPath);
};

class GuestAccountScript {
 public:
  static constexpr int64_t FIRST_VYK_ID = 100001;
  static constexpr const char* TRAILING_TEXT = "\n<!-- served by the local server -->\n";

  GuestAccountScript(GuestAccountKeys pKeys, GuestLoginMode pMode) : state(std::make_shared<State>(std::move(pKeys), pMode)) {}

  // The hook for LocalServerOptions::onHttpGetWithQuery.
  std::function<std::optional<HttpAnswer>(const std::string&, const std::map<std::string, std::string>&)> HttpHook() const;

  static std::string Md5Hex(const std::string& pText);

 private:
  struct State {
    State(GuestAccountKeys pKeys, GuestLoginMode pMode) : keys(std::move(pKeys)), mode(pMode) {}
    GuestAccountKeys keys;
    GuestLoginMode mode;
    std::mutex lock;
    std::map<std::string, int64_t> idsByDevice;
    std::map<std::string, int64_t> idsByAccessKey;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
