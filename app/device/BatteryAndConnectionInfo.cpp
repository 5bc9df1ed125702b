/*
 * Brings device state into a UI model context by two paths: connection and battery values arrive
 * through the input manager's events, while the clock is polled in Update. Both paths call Target
 * at the moment of writing, so a context that turns up after Start is still found. The two
 * delegates are members because OnDestroy must hand back the same ones that Start subscribed.
 */
#include "app/device/BatteryAndConnectionInfo.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::string_view BatteryAndConnectionInfo::ReachabilityName(engine::NetworkReachability pReachability) {
  switch (pReachability) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    // Shares the final return, which also serves a value outside the three cases.
    case engine::NetworkReachability::NotReachable: break;
  }
  return "NotReachable";
}

std::string BatteryAndConnectionInfo::FormatTime(const std::tm& pTime) {
  return fmt::format("{:02}:{:02}", pTime.tm_hour, pTime.tm_min);
}

library::IUIModelContext* BatteryAndConnectionInfo::Target() const {
  if (Context) return Context.get();
  // A named component that is not a model context casts to null, and the search goes on to the
  // component's own object.
  if (auto* named = dynamic_cast<library::IUIModelContext*>(contextComponent.Get())) return named;
  if (gameObject() == nullptr) return nullptr;
  for (engine::Component* component : gameObject()->GetAllComponents()) {
    if (auto* own = dynamic_cast<library::IUIModelContext*>(component)) return own;
  }
  return nullptr;
}

void BatteryAndConnectionInfo::Start() {
  if (inputManager == nullptr && library::GameContainer::IsAvailable()) {
    inputManager = library::GameContainer::Resolve<IExternalInputManager>();
  }
  // Without a manager the connection and battery keys stay unwritten, but Update still keeps the
  // time.
  if (inputManager == nullptr) return;
  connectionDelegate = IExternalInputManager::ConnectionChangedEvent::SimpleDelegate::From(
      this, &BatteryAndConnectionInfo::OnConnectionChanged);
  batteryDelegate =
      IExternalInputManager::BatteryChangedEvent::SimpleDelegate::From(this, &BatteryAndConnectionInfo::OnBatteryChanged);
  inputManager->SubscribeConnectionChanged(connectionDelegate);
  inputManager->SubscribeBatteryChanged(batteryDelegate);
  // The events tell of changes, so the present values are sent through the same handlers once.
  OnConnectionChanged(inputManager->CurrentConnection());
  OnBatteryChanged(inputManager->CurrentBatteryStatus(), inputManager->CurrentBatteryLevel());
}

void BatteryAndConnectionInfo::OnConnectionChanged(engine::NetworkReachability pReachability) {
  library::IUIModelContext* context = Target();
  if (context == nullptr) return;
  context->SetValue(std::string(CONNECTION_STATE_KEY), library::Value(ReachabilityName(pReachability)));
}

void BatteryAndConnectionInfo::OnBatteryChanged(device::BatteryStatus pStatus, float pLevel) {
  library::IUIModelContext* context = Target();
  if (context == nullptr) return;
  context->SetValue(std::string(BATTERY_STATE_KEY), library::Value(device::BatteryStatusName(pStatus)));
  context->SetValue(std::string(BATTERY_VALUE_KEY), library::Value(pLevel));
}

std::tm BatteryAndConnectionInfo::Now() const {
  if (localTime) return localTime();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void BatteryAndConnectionInfo::Update() {
  library::IUIModelContext* context = Target();
  if (context == nullptr) return;
  const std::tm now = Now();
  // The minute of the day, not of the hour: a clock moved by whole hours shows the new hour.
  const int minuteOfDay = now.tm_hour * 60 + now.tm_min;
  // minuteHand starts at -1, which no time of day yields, so the first pass with a context writes.
  // 13:05 gives 13 * 60 + 5 = 785 and 14:05 gives 845.
  if (minuteOfDay == minuteHand) return;
  context->SetValue(std::string(TIME_KEY), library::Value(FormatTime(now)));
  // Set only after a write; while there is no context the method returns earlier, and the time
  // stays due.
  minuteHand = minuteOfDay;
}

void BatteryAndConnectionInfo::OnDestroy() {
  if (inputManager == nullptr) return;
  inputManager->UnsubscribeConnectionChanged(connectionDelegate);
  inputManager->UnsubscribeBatteryChanged(batteryDelegate);
  inputManager.reset();
}

}  // namespace vyk::quillon
