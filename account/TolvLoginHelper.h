#pragma once
// TolvLoginHelper: logs a device in to the account platform over plain HTTP requests, without the
// platform SDK. On the first start it registers the device as a guest account with a signed
// request and keeps the platform id and access key; on later starts it reads them back and asks
// the platform whether the access key is still valid. One instance, on the scene object
// "_TolvManager".
//
// The signature is MD5(device identifier + login public key + key string), 32 lowercase hex
// digits. The endpoint, product id, public key and key string are the operator's settings
// (Configure), never written into the code or logged.
//
// Guarantees:
//   - Requests go to https addresses, or to http only on the loopback host; any other endpoint
//     sends nothing (an error is logged without the address). No address, query or reply is logged.
//   - The access key is kept in the protected credential store, never in the plain preferences; a
//     value found in the plain preference "ACCESSKEY" (an older client) is moved there when read.
//   - "LoginType" (the later-start mark) is written together with the account, so a first login
//     that failed or timed out is tried again as a first login at the next start.
//   - A reply is cut after its last "}"; a reply without one, unreadable, with errCode other than
//     0, without entry 0 or whose login is not "1" changes nothing.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/PlatformSettings.h"
#include "net/startup/TimeoutWWW.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

struct TolvLoginUserInfo {
  std::string vykid, platformUid, access_key, login, hasbind;
};

struct TolvLoginString {
  double errCode = -1;
  std::string errStr;
  std::map<int32_t, TolvLoginUserInfo> result;
  std::string result_type;
  // Throws std::invalid_argument for text that is not such an object.
  static TolvLoginString FromJsonText(const std::string& pText);
};

struct TolvLoginedUserInfo {
  std::string vykid, login_type, platformUid, ext_data;
};

struct TolvCheckAcessKeyString {
  double errCode = -1;
  std::string errStr;
  TolvLoginedUserInfo result;
  std::string result_type;
  static TolvCheckAcessKeyString FromJsonText(const std::string& pText);
};

class TolvLoginHelper final : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "_TolvManager";
  static constexpr const char* GUEST_LOGIN_PATH = "/public/guest_user_login_vyk";
  static constexpr const char* CHECK_ACCESS_KEY_PATH = "/vykaccount/get_vykid_by_key";
  static constexpr int32_t CLIENT_KEEP_TIME = 2592000;

  static TolvLoginHelper* Instance();
  // The operator's settings every instance uses.
  static void Configure(GuestLoginSettings pSettings);

  void InitData();
  void AutoLogin();
  bool OnCheckFirstLogin() const;
  void OnHandleFirstTimeEnterGame();
  void OnAnonymousLogin();
  void OnHandleNomalEnterGame();
  void OnNomalCheckAccessKeyIsExpired(const std::string& pAccessKey);
  void InitLocalData();

  std::string getAnonymousLoginUrl(const std::string& pGuest, const std::string& pKeyString, const std::string& pSignature,
                                   const std::string& pDeviceType, const std::string& pProductId, int32_t pKeepTime) const;
  std::string getCheckingAccessKeyIsExpired(const std::string& pAccessKey) const;
  static std::string MD5Encode(const std::string& pText);
  // The reply up to and with its last "}"; empty without one.
  static std::string CutAfterLastBrace(const std::string& pReply);

  static std::string GetLoaclSaveString(const std::string& pKey);
  static bool SaveLocalString(const std::string& pKey, const std::string& pValue);
  static bool CheckLocalSavedData(const std::string& pKey);
  static std::string GetCellphoneIdentifierID();
  static void ClearData();

  // The reply handlers (also for tests).
  void OnHandleFirstTimeLogin(const std::string& pReply);
  void OnHandleAnonymousLogin(const std::string& pReply) { OnHandleFirstTimeLogin(pReply); }
  void OnCheckAccessKeyIsExpired(const std::string& pReply);

  void NotifyAutoLoginFailed() {}
  void NotifyAutoLoginSucceed() {}
  void NotifyAnonymousLoginFailed() {}
  void NotifyAnonymousLoginSucceed() {}
  void NotifyNormalLoginFailed() {}
  void NotifyNormalLoginSucceed() {}

  std::string KeyString;
  std::string UserBinded;
  std::string VYKIDLogined;
  std::string AccessKeyLogined;
  std::string GameDeviceIdentifier;
  std::string GameDeviceType;
  std::string GameID;
  int32_t ClientKeepTime = CLIENT_KEEP_TIME;
  std::string MD5Key;
  std::string m_guest;
  std::string m_data;
  // The last access key check's reply, when one was read.
  std::optional<TolvCheckAcessKeyString> LastAccessKeyCheck;
  bool IsRequestInProgress() const { return timeoutWWW != nullptr && !requestDone; }

  void OnDestroy() override;

 private:
  void GuestLogin(std::function<void(const std::string&)> pOnReply, std::function<void()> pOnTimeOut);
  // False (and nothing sent) for an endpoint that is neither https nor the loopback host.
  bool Send(const std::string& pUrl, std::function<void(const std::string&)> pOnReply, std::function<void()> pOnTimeOut);
  std::string Endpoint() const;
  static std::string AccessKeyFromStore();
  static bool StoreAccessKey(const std::string& pValue);

  std::unique_ptr<library::TimeoutWWW<std::string>> timeoutWWW;
  bool requestDone = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
