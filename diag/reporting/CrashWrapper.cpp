/*
 * Turns client events into custom keys and custom exceptions of the crash-reporting SDK.
 * CrashWrapperCallbacks subscribes to the connection, the scripting manager and the notification
 * centre; its handlers add to a bounded history and push it through ICrashWrapper, which
 * CrashWrapper implements by calling the SDK. CrashWrapper owns the callbacks object and
 * separately listens for the login to fill in the user's details. Both classes detach in Dispose,
 * which has to run before the object goes away because the listeners are bound to this.
 */
#include "diag/reporting/CrashWrapper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "core/NotificationSender.h"
#include "core/SceneObjectExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::crashhandling {

using quillon::network::servermessages::BaseMessage;
using quillon::network::servermessages::BaseResponseMessage;
using quillon::network::servermessages::ErrorNetResponse;


namespace {
constexpr int32_t BUTTON_PATH_PARENTS = 5;

// Serialises the entries in deque order. The replace handler swaps invalid UTF-8 for the
// replacement character, where the default handler would throw from inside an event callback.
std::string JsonArray(const std::deque<std::string>& pItems) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& item : pItems) array.push_back(item);
  return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
// The exception's class name without its namespace.
std::string ExceptionClassName(const std::exception& pException) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so std::free is the deleter; on failure it returns
  // null with a non-zero status and the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(pException).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(pException).name();
  // Cuts after the last "::", so std::runtime_error becomes runtime_error; a name without it
  // passes unchanged.
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}
}  // namespace

// --- EventTracker ------------------------------------------------------------------------------

void CrashWrapperCallbacks::EventTracker::Track(std::string pEntry) {
  // Adds first and trims afterwards, so with a limit of 12 the 13th entry pushes out the oldest
  // one.
  eventHistory.push_back(std::move(pEntry));
  while (static_cast<int32_t>(eventHistory.size()) > maxTrackCount) eventHistory.pop_front();
}

std::string CrashWrapperCallbacks::EventTracker::ToString() const { return JsonArray(eventHistory); }

// --- CrashWrapperCallbacks ---------------------------------------------------------------------

CrashWrapperCallbacks::CrashWrapperCallbacks(ICrashWrapper* pCrashWrapper,
                                             std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                             std::shared_ptr<quillon::network::IQuillonServerConnection> pConnection,
                                             std::shared_ptr<quillon::IScriptingManager> pScriptingManager)
    : crashWrapper(pCrashWrapper),
      notificationCenter(std::move(pNotificationCenter)),
      connection(std::move(pConnection)),
      scriptingManager(std::move(pScriptingManager)) {
  // Each source is optional, and Dispose repeats the same null checks. A new subscription here
  // needs its counterpart there, or the source would keep a delegate to a destroyed object.
  if (connection) {
    connection->SubscribeMessageSentEvent(
        quillon::network::IQuillonServerConnection::MessageSentDelegate::From(this, &CrashWrapperCallbacks::OnMessageSent));
    connection->SubscribeMessageReceivedEvent(quillon::network::IQuillonServerConnection::MessageReceivedDelegate::From(
        this, &CrashWrapperCallbacks::OnMessageReceived));
    connection->SubscribeErrorResponseEvent(quillon::network::IQuillonServerConnection::ErrorResponseDelegate::From(
        this, &CrashWrapperCallbacks::OnErrorResponse));
  }
  if (scriptingManager) {
    scriptingManager->SubscribeOnProcessStarted(
        quillon::IScriptingManager::ProcessStartedListener::From(this, &CrashWrapperCallbacks::OnProcessStarted));
  }
  if (notificationCenter) {
    notificationCenter->AddListener(quillon::AshButton::BUTTON_CLICKED, library::NotifyDelegate<engine::GameObject*>::From(
                                                        this, &CrashWrapperCallbacks::OnButtonClicked));
    notificationCenter->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED,
                                    library::NotifyDelegate<std::string>::From(this, &CrashWrapperCallbacks::OnScreenEntered));
  }
  subscribed = true;
}

CrashWrapperCallbacks::~CrashWrapperCallbacks() { Dispose(); }

void CrashWrapperCallbacks::Dispose() {
  // Makes a second call harmless: CrashWrapper::Dispose and the destructor both lead here.
  if (!subscribed) return;
  subscribed = false;
  // Removal passes newly built delegates, not stored ones, so each has to name the same object and
  // method as in the constructor.
  if (connection) {
    connection->UnsubscribeMessageSentEvent(
        quillon::network::IQuillonServerConnection::MessageSentDelegate::From(this, &CrashWrapperCallbacks::OnMessageSent));
    connection->UnsubscribeMessageReceivedEvent(quillon::network::IQuillonServerConnection::MessageReceivedDelegate::From(
        this, &CrashWrapperCallbacks::OnMessageReceived));
    connection->UnsubscribeErrorResponseEvent(quillon::network::IQuillonServerConnection::ErrorResponseDelegate::From(
        this, &CrashWrapperCallbacks::OnErrorResponse));
  }
  if (scriptingManager) {
    scriptingManager->UnsubscribeOnProcessStarted(
        quillon::IScriptingManager::ProcessStartedListener::From(this, &CrashWrapperCallbacks::OnProcessStarted));
  }
  if (notificationCenter) {
    notificationCenter->RemoveListener(quillon::AshButton::BUTTON_CLICKED, library::NotifyDelegate<engine::GameObject*>::From(
                                                           this, &CrashWrapperCallbacks::OnButtonClicked));
    notificationCenter->RemoveListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED,
                                       library::NotifyDelegate<std::string>::From(this, &CrashWrapperCallbacks::OnScreenEntered));
  }
}

// Sends the whole history again after each entry, as the key holds one value: after A and then B
// it reads ["A","B"].
void CrashWrapperCallbacks::Track(EventTracker& pTracker, std::string pEntry) {
  pTracker.Track(std::move(pEntry));
  crashWrapper->SetKeyValue(pTracker.EventName(), pTracker.ToString());
}

// Refreshes the two context keys after an event. A missing engine gives 0 seconds and a missing
// connection a latency of 0; seven significant digits turn 12.345678 into 12.34568.
void CrashWrapperCallbacks::SetTimeAndLatency() {
  const auto* engine = engine::Engine::Current();
  const float seconds = engine != nullptr ? engine->time().realtimeSinceStartup() : 0.0f;
  crashWrapper->SetKeyValue("Seconds From Startup", fmt::format("{:.7g}", seconds));
  crashWrapper->SetKeyValue("Latency", std::to_string(connection ? connection->Latency() : 0));
}

void CrashWrapperCallbacks::OnButtonClicked(engine::GameObject* pButton) {
  if (pButton == nullptr) return;
  Track(buttonsClickedTracker, library::SceneObjectExtensions::GetTransformPath(pButton, BUTTON_PATH_PARENTS));
  SetTimeAndLatency();
}

void CrashWrapperCallbacks::OnScreenEntered(std::string pName) {
  Track(screensEnteredTracker, std::move(pName));
  SetTimeAndLatency();
}

void CrashWrapperCallbacks::OnMessageSent(const std::shared_ptr<BaseMessage>& pMessage) {
  if (!pMessage) return;
  Track(networkRequestTracker, std::string(pMessage->ClassName()));
  SetTimeAndLatency();
}

void CrashWrapperCallbacks::OnMessageReceived(const std::shared_ptr<BaseResponseMessage>& pMessage) {
  if (!pMessage) return;
  Track(networkResponseTracker, std::string(pMessage->ClassName()));
  SetTimeAndLatency();
}

void CrashWrapperCallbacks::OnErrorResponse(const std::shared_ptr<ErrorNetResponse>& pMessage) {
  if (!pMessage) return;
  const std::string name(pMessage->ClassName());
  // Combines class and text in one entry, for example "SomeError:timed out", while the exception
  // below carries them as separate name and reason.
  Track(networkErrorTracker, name + ":" + pMessage->ErrorMsg);
  crashWrapper->LogCustomException(name, pMessage->ErrorMsg, "");
  SetTimeAndLatency();
}

// Ignores both arguments and asks the manager for its full list of process ids, so the key mirrors
// the list at the latest start and needs no history. Without a manager the value is [].
void CrashWrapperCallbacks::OnProcessStarted(const std::string&, quillon::IScriptProcessor*) {
  nlohmann::json ids = nlohmann::json::array();
  if (scriptingManager) {
    for (const auto& id : scriptingManager->GetProcessInstanceIds()) ids.push_back(id);
  }
  crashWrapper->SetKeyValue("Running Scripts", ids.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  SetTimeAndLatency();
}

// Not subscribed to anything in the constructor; it is public and runs only when called directly,
// as does HandleSocketException.
void CrashWrapperCallbacks::OnMalformedMessage() {
  crashWrapper->LogCustomException("Malformed network message detected", "", "");
  SetTimeAndLatency();
}

void CrashWrapperCallbacks::HandleSocketException(const std::exception& pException) {
  crashWrapper->LogCustomException(ExceptionClassName(pException), pException.what(), "");
  SetTimeAndLatency();
}

// --- CrashWrapper ------------------------------------------------------------------------------

CrashWrapper::CrashWrapper(std::shared_ptr<sdk::CrashSdk> pSdk, std::shared_ptr<quillon::login::ILoginManager> pLoginManager,
                           std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                           std::shared_ptr<quillon::network::IQuillonServerConnection> pConnection,
                           std::shared_ptr<quillon::IScriptingManager> pScriptingManager)
    : sdk(std::move(pSdk)), loginManager(std::move(pLoginManager)) {
  // Keeps the delegate in a member, so that Dispose can hand the identical one back.
  loginDelegate = quillon::login::ILoginManager::LoginSucceededEvent::SimpleDelegate::From(this, &CrashWrapper::OnLoginSucceeded);
  if (loginManager) loginManager->SubscribeLoginSucceeded(loginDelegate);
  // Created after sdk is set, because from here on an event may arrive and go through SetKeyValue,
  // which dereferences sdk. The raw this pointer stays valid as the wrapper owns the callbacks
  // object.
  callbacks = std::make_unique<CrashWrapperCallbacks>(this, std::move(pNotificationCenter), std::move(pConnection),
                                                      std::move(pScriptingManager));
}

CrashWrapper::~CrashWrapper() { Dispose(); }

void CrashWrapper::Dispose() {
  if (disposed) return;
  disposed = true;
  callbacks->Dispose();
  if (loginManager) loginManager->UnsubscribeLoginSucceeded(loginDelegate);
}

// Dereferences the SDK without a check, so the constructor has to be given a non-null one.
void CrashWrapper::SetKeyValue(const std::string& pKey, const std::string& pValue) { sdk->SetCustomKey(pKey, pValue); }

void CrashWrapper::LogCustomException(const std::string& pName, const std::string& pReason,
                                      const std::string& pStacktrace) {
  sdk->RecordCustomException(pName, pReason, pStacktrace);
}

// Remembers only a positive answer: while the SDK says no, each call asks again.
bool CrashWrapper::IsSDKInitialized() {
  if (isInit) return true;
  isInit = sdk->IsInitialized();
  return isInit;
}

// Does nothing when the SDK is not yet initialised, and the details are not kept for later; the
// next login event tries again.
void CrashWrapper::OnLoginSucceeded(const std::string& /*pAuthKey: never handed on*/,
                                    const std::shared_ptr<quillon::network::servermessages::UserData>& pUserData,
                                    const std::string& pName, int32_t, sdk::SocialAccountTypes,
                                    const std::string& pLoginEmail) {
  if (!IsSDKInitialized()) return;
  sdk->SetUserName(pName);
  // Missing user data gives an empty identifier, while name and e-mail are still set.
  sdk->SetUserIdentifier(pUserData ? std::to_string(pUserData->Id) : std::string());
  sdk->SetUserEmail(pLoginEmail);
  int32_t gameVersion = 0;
  if (loginManager && loginManager->CurrentVersioning()) gameVersion = loginManager->CurrentVersioning()->GameVersion;
  sdk->SetCustomKey("GameVersion", std::to_string(gameVersion));
}

void CrashLogTemplate::Awake() {
  if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace vyk::crashhandling
