#include "account/TolvLoginHelper.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "app/runtime/Time.h"
#include "core/BoundedJson.h"
#include "core/Md5.h"
#include "log/Debug.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/WWWForm.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon {
namespace {

constexpr const char* kFilter = "Tolv";
constexpr const char* kAccessKey = "ACCESSKEY";
// The credential store's name of the access key (letters, digits and '_').
constexpr const char* kAccessKeyCredential = "TOLV_ACCESSKEY";

GuestLoginSettings& Settings() {
  static GuestLoginSettings settings;
  return settings;
}

TolvLoginHelper*& TheInstance() {
  static TolvLoginHelper* instance = nullptr;
  return instance;
}

std::string Text(const nlohmann::json& pObject, const char* pKey) {
  const auto it = pObject.find(pKey);
  if (it == pObject.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  throw std::invalid_argument(std::string("account reply: \"") + pKey + "\" is not a text");
}

double ErrCode(const nlohmann::json& pObject) {
  const auto it = pObject.find("errCode");
  if (it == pObject.end() || it->is_null()) return -1;
  if (!it->is_number()) throw std::invalid_argument("account reply: \"errCode\" is not a number");
  return it->get<double>();
}

nlohmann::json ParseObject(const std::string& pText) {
  auto json = library::BoundedJson::Parse<nlohmann::json>(pText);
  if (!json.is_object()) throw std::invalid_argument("account reply: not an object");
  return json;
}

std::optional<ProtectedCredentialStorage> CredentialStore() {
  const std::string folder = engine::Application::persistentDataPath();
  if (folder.empty()) return std::nullopt;
  return ProtectedCredentialStorage(folder);
}

}  // namespace

TolvLoginString TolvLoginString::FromJsonText(const std::string& pText) {
  const auto json = ParseObject(pText);
  TolvLoginString reply;
  reply.errCode = ErrCode(json);
  reply.errStr = Text(json, "errStr");
  reply.result_type = Text(json, "result_type");
  if (const auto it = json.find("result"); it != json.end() && !it->is_null()) {
    auto read = [](const nlohmann::json& pEntry) {
      if (!pEntry.is_object()) throw std::invalid_argument("account reply: an account is not an object");
      return TolvLoginUserInfo{Text(pEntry, "vykid"), Text(pEntry, "platformUid"), Text(pEntry, "access_key"),
                               Text(pEntry, "login"), Text(pEntry, "hasbind")};
    };
    if (it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i) reply.result[static_cast<int32_t>(i)] = read((*it)[i]);
    } else if (it->is_object()) {
      for (auto entry = it->begin(); entry != it->end(); ++entry) {
        int32_t index = 0;
        try {
          index = std::stoi(entry.key());
        } catch (const std::exception&) {
          throw std::invalid_argument("account reply: an account key is not a number");
        }
        reply.result[index] = read(entry.value());
      }
    } else {
      throw std::invalid_argument("account reply: \"result\" is not a list");
    }
  }
  return reply;
}

TolvCheckAcessKeyString TolvCheckAcessKeyString::FromJsonText(const std::string& pText) {
  const auto json = ParseObject(pText);
  TolvCheckAcessKeyString reply;
  reply.errCode = ErrCode(json);
  reply.errStr = Text(json, "errStr");
  reply.result_type = Text(json, "result_type");
  if (const auto it = json.find("result"); it != json.end() && it->is_object()) {
    reply.result = TolvLoginedUserInfo{Text(*it, "vykid"), Text(*it, "login_type"), Text(*it, "platformUid"), Text(*it, "ext_data")};
  }
  return reply;
}

TolvLoginHelper* TolvLoginHelper::Instance() {
  if (TheInstance() == nullptr) TheInstance() = engine::GameObject::Create(OBJECT_NAME)->AddComponent<TolvLoginHelper>();
  return TheInstance();
}

void TolvLoginHelper::Configure(GuestLoginSettings pSettings) { Settings() = std::move(pSettings); }

void TolvLoginHelper::OnDestroy() {
  *alive = false;
  if (TheInstance() == this) TheInstance() = nullptr;
}

void TolvLoginHelper::InitData() {
  UserBinded.clear();
  VYKIDLogined.clear();
  AccessKeyLogined.clear();
  GameDeviceType.clear();
  KeyString = Settings().keyString;
  GameID = Settings().gameId;
  ClientKeepTime = CLIENT_KEEP_TIME;
  AutoLogin();
}

void TolvLoginHelper::AutoLogin() {
  if (OnCheckFirstLogin()) {
    OnHandleNomalEnterGame();
  } else {
    OnHandleFirstTimeEnterGame();
  }
}

bool TolvLoginHelper::OnCheckFirstLogin() const { return CheckLocalSavedData("LoginType"); }

void TolvLoginHelper::InitLocalData() {
  // "LoginType" is written with the account (OnHandleFirstTimeLogin), not here: a first login
  // that fails is tried again as a first login.
  GameDeviceIdentifier = GetCellphoneIdentifierID();
  SaveLocalString("OSIdentifier", GameDeviceIdentifier);
}

void TolvLoginHelper::OnHandleFirstTimeEnterGame() {
  GuestLogin([this](const std::string& pReply) { OnHandleFirstTimeLogin(pReply); }, [this] { NotifyAutoLoginFailed(); });
}

void TolvLoginHelper::OnAnonymousLogin() {
  GuestLogin([this](const std::string& pReply) { OnHandleAnonymousLogin(pReply); }, [this] { NotifyAnonymousLoginFailed(); });
}

void TolvLoginHelper::GuestLogin(std::function<void(const std::string&)> pOnReply, std::function<void()> pOnTimeOut) {
  InitLocalData();
  m_guest = GetLoaclSaveString("OSIdentifier");
  MD5Key = m_guest + Settings().publicKey + KeyString;
  m_data = MD5Encode(MD5Key);
  Send(getAnonymousLoginUrl(m_guest, KeyString, m_data, GameDeviceType, GameID, ClientKeepTime), std::move(pOnReply),
       std::move(pOnTimeOut));
}

void TolvLoginHelper::OnHandleNomalEnterGame() {
  VYKIDLogined = GetLoaclSaveString("VYKID");
  AccessKeyLogined = AccessKeyFromStore();
  UserBinded = GetLoaclSaveString("Bind");
  OnNomalCheckAccessKeyIsExpired(AccessKeyLogined);
}

void TolvLoginHelper::OnNomalCheckAccessKeyIsExpired(const std::string& pAccessKey) {
  Send(getCheckingAccessKeyIsExpired(pAccessKey), [this](const std::string& pReply) { OnCheckAccessKeyIsExpired(pReply); },
       [this] { NotifyNormalLoginFailed(); });
}

std::string TolvLoginHelper::Endpoint() const { return Settings().endpoint; }

std::string TolvLoginHelper::getAnonymousLoginUrl(const std::string& pGuest, const std::string& pKeyString,
                                                  const std::string& pSignature, const std::string& pDeviceType,
                                                  const std::string& pProductId, int32_t pKeepTime) const {
  using library::WWWForm;
  return Endpoint() + GUEST_LOGIN_PATH +
         fmt::format("?m_guest={}&m_key={}&m_data={}&m_device_type={}&m_game_id={}&keep_time={}", WWWForm::Escape(pGuest),
                     WWWForm::Escape(pKeyString), WWWForm::Escape(pSignature), WWWForm::Escape(pDeviceType),
                     WWWForm::Escape(pProductId), WWWForm::Escape(std::to_string(pKeepTime)));
}

std::string TolvLoginHelper::getCheckingAccessKeyIsExpired(const std::string& pAccessKey) const {
  return Endpoint() + CHECK_ACCESS_KEY_PATH + "?signed_key=" + library::WWWForm::Escape(pAccessKey);
}

std::string TolvLoginHelper::MD5Encode(const std::string& pText) { return library::Md5::Hex(pText); }

std::string TolvLoginHelper::CutAfterLastBrace(const std::string& pReply) {
  const size_t last = pReply.rfind('}');
  return last == std::string::npos ? std::string() : pReply.substr(0, last + 1);
}

bool TolvLoginHelper::Send(const std::string& pUrl, std::function<void(const std::string&)> pOnReply,
                           std::function<void()> pOnTimeOut) {
  if (!engine::WebAddress::IsSecureOrLoopback(Endpoint())) {
    Debug::LogError(kFilter, "The account endpoint is neither https nor this machine: nothing is sent.");
    return false;
  }
  requestDone = false;
  timeoutWWW = std::make_unique<library::TimeoutWWW<std::string>>(pUrl, library::TimeoutWWW<std::string>::DEFAULT_TIMEOUT_LENGTH,
                                                                  library::Time::Default());
  std::weak_ptr<bool> weak = alive;
  timeoutWWW->SubscribeOnReceiveResponse(
      library::TimeoutWWW<std::string>::ResponseDelegate([this, weak, onReply = std::move(pOnReply)](const std::string& pBody) {
        if (weak.expired()) return;
        requestDone = true;
        onReply(pBody);
      }));
  timeoutWWW->SubscribeOnTimeOut(library::TimeoutWWW<std::string>::OnTimeOutDelegate([this, weak, onTimeOut = std::move(pOnTimeOut)] {
    if (weak.expired()) return;
    requestDone = true;
    onTimeOut();
  }));
  return true;
}

void TolvLoginHelper::OnHandleFirstTimeLogin(const std::string& pReply) {
  const std::string text = CutAfterLastBrace(pReply);
  if (text.empty()) return;
  TolvLoginString reply;
  try {
    reply = TolvLoginString::FromJsonText(text);
  } catch (const std::exception&) {
    Debug::LogWarning(kFilter, "The guest login reply could not be read.");
    return;
  }
  const auto first = reply.result.find(0);
  if (reply.errCode != 0 || first == reply.result.end() || first->second.login != "1") return;
  VYKIDLogined = first->second.vykid;
  AccessKeyLogined = first->second.access_key;
  UserBinded = first->second.hasbind;
  SaveLocalString("Bind", UserBinded);
  SaveLocalString("VYKID", VYKIDLogined);
  StoreAccessKey(AccessKeyLogined);
  SaveLocalString("LoginType", "0");
  NotifyAutoLoginSucceed();
}

void TolvLoginHelper::OnCheckAccessKeyIsExpired(const std::string& pReply) {
  const std::string text = CutAfterLastBrace(pReply);
  if (text.empty()) return;
  try {
    LastAccessKeyCheck = TolvCheckAcessKeyString::FromJsonText(text);
  } catch (const std::exception&) {
    Debug::LogWarning(kFilter, "The access key check reply could not be read.");
  }
}

std::string TolvLoginHelper::AccessKeyFromStore() {
  auto store = CredentialStore();
  if (store) {
    if (auto value = store->Get(kAccessKeyCredential)) return *value;
  }
  // An older client kept it in the plain preferences: moved into the credential store.
  if (!CheckLocalSavedData(kAccessKey)) return {};
  const std::string plain = GetLoaclSaveString(kAccessKey);
  if (store && store->Set(kAccessKeyCredential, plain)) {
    engine::PlayerPrefs::DeleteKey(kAccessKey);
    engine::PlayerPrefs::Save();
  }
  return plain;
}

bool TolvLoginHelper::StoreAccessKey(const std::string& pValue) {
  auto store = CredentialStore();
  if (!store || !store->Set(kAccessKeyCredential, pValue)) {
    Debug::LogError(kFilter, "The access key could not be stored.");
    return false;
  }
  if (CheckLocalSavedData(kAccessKey)) engine::PlayerPrefs::DeleteKey(kAccessKey);
  return true;
}

std::string TolvLoginHelper::GetLoaclSaveString(const std::string& pKey) { return engine::PlayerPrefs::GetString(pKey); }

bool TolvLoginHelper::SaveLocalString(const std::string& pKey, const std::string& pValue) {
  // The store's own write cannot fail here; a save that cannot reach the disk keeps the value in
  // memory until the next save.
  engine::PlayerPrefs::SetString(pKey, pValue);
  engine::PlayerPrefs::Save();
  return true;
}

bool TolvLoginHelper::CheckLocalSavedData(const std::string& pKey) { return engine::PlayerPrefs::HasKey(pKey); }

std::string TolvLoginHelper::GetCellphoneIdentifierID() { return engine::SystemInfo::deviceUniqueIdentifier(); }

void TolvLoginHelper::ClearData() { engine::PlayerPrefs::DeleteAll(); }

}  // namespace vyk::quillon
