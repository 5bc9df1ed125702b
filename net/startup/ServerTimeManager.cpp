/*
 * Estimates the server's clock from the last server time and the local real time that has passed
 * since it was stamped. Until a server value arrives, the device's clock serves as the starting
 * point. InitializeNow takes over the time captured by the login step and then listens for further
 * pushes itself. Every new value goes through SetTime, which also tells the subscribers, while a
 * reset writes the fields directly and raises no event.
 */
#include "net/startup/ServerTimeManager.h"

#include "app/runtime/Time.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "net/startup/StartupUtil.h"

namespace vyk::quillon::servertime {

using network::servermessages::GetServerTimeNetResponse;

// An empty pDeviceUtcNow selects the real device clock. ResetManager runs in the body because it
// needs both clocks to be set.
ServerTimeManager::ServerTimeManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                     library::ITime& pTime, std::function<int64_t()> pDeviceUtcNow)
    : serverConnection(std::move(pServerConnection)),
      time(&pTime),
      deviceUtcNow(pDeviceUtcNow ? std::move(pDeviceUtcNow) : std::function<int64_t()>(&startup::UtcNowEpochMilliseconds)),
      listener(decltype(listener)::From(this, &ServerTimeManager::OnServerTime)) {
  ResetManager();
}

ServerTimeManager::ServerTimeManager()
    : time(&library::Time::Default()),
      deviceUtcNow(&startup::UtcNowEpochMilliseconds),
      listener(decltype(listener)::From(this, &ServerTimeManager::OnServerTime)) {
  ResetManager();
}

// Waiting for LOGIN_DONE means the login step has finished capturing before InitializeNow reads
// its time.
const std::vector<MethodDeclaration<ServerTimeManager>>& ServerTimeManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ServerTimeManager>> table = {
      {"InitializeManager", &ServerTimeManager::InitializeManager,
       InitializingMethodAttribute("SERVER_TIME_MANAGER_READY", InitializingFlag::DependOnUpdate, 0, {"LOGIN_DONE"}),
       std::nullopt},
      {"ResetManager", &ServerTimeManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ServerTimeManager::Inject(di::Container& pContainer) {
  // Must come before the connection is replaced, so the listener is removed from the one it was
  // registered with.
  Dispose();
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  ownedLoginStep = std::dynamic_pointer_cast<initialization::ServerLoginStartupManager>(
      pContainer.TryResolve<initialization::IServerLoginStartupManager>());
  // A plain pointer for reading; ownedLoginStep keeps the object alive. Null when the bound
  // service has another type, and InitializeNow then skips the captured time.
  loginStep = ownedLoginStep.get();
  BaseGameManager::Inject(pContainer);
}

ServerTimeManager::~ServerTimeManager() { Dispose(); }

void ServerTimeManager::Dispose() {
  if (listening && serverConnection) serverConnection->UnregisterMessageListener<GetServerTimeNetResponse>(listener);
  listening = false;
}

int64_t ServerTimeManager::DeviceNow() const { return deviceUtcNow(); }

int64_t ServerTimeManager::GetElapsedTimeInMillisecs() const {
  // RealTime is in seconds and the result in milliseconds: a stamp of 12.5 read at 14.0 gives
  // 1500.
  const float elapsed = (time->RealTime() - lastReceivedTimeTimestamp) * 1000.0f;
  return static_cast<int64_t>(elapsed);
}

int64_t ServerTimeManager::GetCurrentServerEpochTime() const {
  return lastReceivedEpochTime + GetElapsedTimeInMillisecs();
}

ServerTimeManager::Clock::time_point ServerTimeManager::GetCurrentServerTime() const {
  return Clock::time_point(std::chrono::milliseconds(GetCurrentServerEpochTime()));
}

// Applies the distance from the server's present to the device's present. With the server at 5000,
// the device at 4000 and pEpoch 8000, the result is 4000 + 3000 = 7000.
ServerTimeManager::Clock::time_point ServerTimeManager::GetClientTimeFromServerEpoch(int64_t pEpoch) const {
  return Clock::time_point(std::chrono::milliseconds(DeviceNow() + (pEpoch - GetCurrentServerEpochTime())));
}

// Positive when the server is ahead: 5000 against a device clock of 4000 gives 1000 ms.
std::chrono::milliseconds ServerTimeManager::GetClientServerTimeDifference() const {
  return std::chrono::milliseconds(GetCurrentServerEpochTime() - DeviceNow());
}

// Both fields change before the event is raised, so subscribers that ask for the current time get
// the new estimate.
void ServerTimeManager::SetTime(int64_t pEpoch, float pRealTime) {
  lastReceivedEpochTime = pEpoch;
  lastReceivedTimeTimestamp = pRealTime;
  timeUpdated.Invoke(*this);
}

void ServerTimeManager::OnServerTime(const std::shared_ptr<GetServerTimeNetResponse>& pMessage) {
  SetTime(pMessage->Time, time->RealTime());
}

// Stops listening and returns to the device clock; the next InitializeNow registers again.
void ServerTimeManager::ResetManager() {
  Dispose();
  lastReceivedEpochTime = DeviceNow();
  lastReceivedTimeTimestamp = time->RealTime();
  ResetInitialization();
}

engine::Routine ServerTimeManager::InitializeManager() {
  InitializeNow();
  co_return;
}

void ServerTimeManager::InitializeNow() {
  if (!PrepareForInitialization()) return;
  if (!listening && serverConnection) {
    serverConnection->RegisterMessageListener<GetServerTimeNetResponse>(listener);
    listening = true;
  }
  if (loginStep && loginStep->gotLastReceivedEpochTime) {
    // Uses the login step's own stamp, not the present, so the time since that push still counts.
    SetTime(loginStep->lastReceivedEpochTime, loginStep->lastReceivedTimeTimestamp);
  }
  // Re-stamps the value with now: the estimate carries on from here.
  SetTime(GetCurrentServerEpochTime(), time->RealTime());
  FinishInitialization();
}

}  // namespace vyk::quillon::servertime
