#pragma once
// CrashWrapper: attaches to every crash report what the player and the client did last, and
// gives the rest of the client ICrashWrapper.
//
// CrashWrapperCallbacks keeps five rings of the last 12 entries each, stored as custom keys
// holding a compact JSON array, oldest first: "Buttons Clicked" (the clicked button's
// transform path over at most five parents), "Screens Entered" (the window's object name),
// "Request History" and "Response History" (message class names without namespace) and
// "Error History" (reply class ":" error message). Every ring entry also sets "Seconds From
// Startup" and "Latency"; an error reply also records a custom exception named after its
// class. A started script process rewrites "Running Scripts". Login sets the user's name,
// identifier and e-mail and "GameVersion" once the SDK is initialised.
//
// Secrets: the login's auth key never reaches the SDK; ring entries carry class names and
// server error texts only, never message bodies.
//
// Main thread only. Dispose removes every subscription (also run by the destructor).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "app/services/ICrashWrapper.h"
#include "app/services/IScriptingManager.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/ILoginManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Component.h"
#include "platform/sdk/CrashSdk.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::crashhandling {

class CrashWrapperCallbacks final : public di::IDisposable {
 public:
  static constexpr int32_t MAX_TRACK_COUNT = 12;

  class EventTracker {
   public:
    explicit EventTracker(std::string pEventName, int32_t pMaxTrackCount = MAX_TRACK_COUNT)
        : eventName(std::move(pEventName)), maxTrackCount(pMaxTrackCount) {}
    const std::string& EventName() const { return eventName; }
    void Track(std::string pEntry);
    // The compact JSON array of the entries, oldest first.
    std::string ToString() const;
    const std::deque<std::string>& History() const { return eventHistory; }

   private:
    std::string eventName;
    std::deque<std::string> eventHistory;
    int32_t maxTrackCount;
  };

  CrashWrapperCallbacks(ICrashWrapper* pCrashWrapper, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                        std::shared_ptr<quillon::network::IQuillonServerConnection> pConnection,
                        std::shared_ptr<quillon::IScriptingManager> pScriptingManager);
  ~CrashWrapperCallbacks() override;

  void OnMalformedMessage();
  void HandleSocketException(const std::exception& pException);
  void Dispose() override;

  const EventTracker& ButtonsClicked() const { return buttonsClickedTracker; }
  const EventTracker& ScreensEntered() const { return screensEnteredTracker; }
  const EventTracker& Requests() const { return networkRequestTracker; }
  const EventTracker& Responses() const { return networkResponseTracker; }
  const EventTracker& Errors() const { return networkErrorTracker; }

 private:
  void OnButtonClicked(engine::GameObject* pButton);
  void OnScreenEntered(std::string pName);
  void OnMessageSent(const std::shared_ptr<quillon::network::servermessages::BaseMessage>& pMessage);
  void OnMessageReceived(const std::shared_ptr<quillon::network::servermessages::BaseResponseMessage>& pMessage);
  void OnErrorResponse(const std::shared_ptr<quillon::network::servermessages::ErrorNetResponse>& pMessage);
  void OnProcessStarted(const std::string& pId, quillon::IScriptProcessor* pProcessor);
  void Track(EventTracker& pTracker, std::string pEntry);
  void SetTimeAndLatency();

  EventTracker buttonsClickedTracker{"Buttons Clicked"};
  EventTracker screensEnteredTracker{"Screens Entered"};
  EventTracker networkRequestTracker{"Request History"};
  EventTracker networkResponseTracker{"Response History"};
  EventTracker networkErrorTracker{"Error History"};
  ICrashWrapper* crashWrapper;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<quillon::network::IQuillonServerConnection> connection;
  std::shared_ptr<quillon::IScriptingManager> scriptingManager;
  bool subscribed = false;
};

class CrashWrapper final : public ICrashWrapper, public di::IDisposable {
 public:
  CrashWrapper(std::shared_ptr<sdk::CrashSdk> pSdk, std::shared_ptr<quillon::login::ILoginManager> pLoginManager,
               std::shared_ptr<library::INotificationCenter> pNotificationCenter,
               std::shared_ptr<quillon::network::IQuillonServerConnection> pConnection,
               std::shared_ptr<quillon::IScriptingManager> pScriptingManager);
  ~CrashWrapper() override;

  void SetKeyValue(const std::string& pKey, const std::string& pValue) override;
  void LogCustomException(const std::string& pName, const std::string& pReason,
                          const std::string& pStacktrace) override;
  bool IsSDKInitialized();
  void Dispose() override;

  CrashWrapperCallbacks& Callbacks() { return *callbacks; }
  sdk::CrashSdk& Sdk() { return *sdk; }

 private:
  void OnLoginSucceeded(const std::string& pAuthKey,
                        const std::shared_ptr<quillon::network::servermessages::UserData>& pUserData,
                        const std::string& pName, int32_t pAvatar, sdk::SocialAccountTypes pLoginType,
                        const std::string& pLoginEmail);

  std::shared_ptr<sdk::CrashSdk> sdk;
  std::shared_ptr<quillon::login::ILoginManager> loginManager;
  std::unique_ptr<CrashWrapperCallbacks> callbacks;
  quillon::login::ILoginManager::LoginSucceededEvent::SimpleDelegate loginDelegate;
  bool isInit = false;
  bool disposed = false;
};

VYK_TYPE_NAME(CrashWrapper, "VYK.CrashHandling.CrashWrapper")

// CrashLogTemplate: when it is created it marks its scene object to survive scene changes, so
// what that object carries for the crash reporter outlives every scene the client loads. The
// client places it on the "CrashLog" object made with the crash wrapper.
class CrashLogTemplate final : public engine::Cloneable<CrashLogTemplate> {
 public:
  static constexpr const char* OBJECT_NAME = "CrashLog";

 protected:
  void Awake() override;
};

}  // namespace vyk::crashhandling
