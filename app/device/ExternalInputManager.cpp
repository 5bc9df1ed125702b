/*
 * Polls battery and network state and hands out back-key presses, all from one step on the main
 * loop's update event. Initialize attaches that step, and Update compares fresh readings with the
 * stored ones to decide whether to raise an event. ResetManager goes through Dispose, which
 * detaches the step and empties the consumer and subscriber lists, so users have to register again
 * after a reset.
 */
#include "app/device/ExternalInputManager.h"

#include <algorithm>
#include <utility>

#include "app/runtime/Time.h"
#include "platform/engine/Input.h"

namespace vyk::quillon {

ExternalInputManager::ExternalInputManager(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      connection(engine::Application::internetReachability()),
      batteryStatus(device::Battery::batteryStatus()),
      batteryLevel(device::Battery::batteryLevel()) {
  updateDelegate = library::IHeartbeat::UpdateDelegate::From(this, &ExternalInputManager::Update);
}

ExternalInputManager::~ExternalInputManager() { Dispose(); }

const std::vector<MethodDeclaration<ExternalInputManager>>& ExternalInputManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ExternalInputManager>> table = {
      {"Initialize", &ExternalInputManager::Initialize, InitializingMethodAttribute(InitializingFlag::Nothing, 5),
       std::nullopt},
      {"ResetManager", &ExternalInputManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ExternalInputManager::Initialize() {
  if (!PrepareForInitialization()) return;
  connection = engine::Application::internetReachability();
  batteryStatus = device::Battery::batteryStatus();
  batteryLevel = device::Battery::batteryLevel();
  // The flag keeps a repeated run from adding the step twice; Dispose clears it so that a later
  // run can subscribe again.
  if (mainLoopUtility && !isSubscribed) {
    mainLoopUtility->SubscribeOnUpdate(updateDelegate);
    isSubscribed = true;
  }
  const float now = library::Time::Default().RealTime();
  // Dating the last poll one interval back makes the next one due once the clock moves on: with
  // now at 100 this is 85, and Update polls when real time exceeds 85 + 15.
  lastNetworkUpdate = now - NETWORK_UPDATE_INTERVAL;
  lastBatteryUpdate = now - BATTERY_UPDATE_INTERVAL;
  FinishInitialization();
}

void ExternalInputManager::ResetManager() {
  Dispose();
  ResetInitialization();
}

void ExternalInputManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) DispatchBackKey();
  const float now = library::Time::Default().RealTime();
  if (now > lastBatteryUpdate + BATTERY_UPDATE_INTERVAL) {
    const device::BatteryStatus nowStatus = device::Battery::batteryStatus();
    const float nowLevel = device::Battery::batteryLevel();
    if (nowStatus != batteryStatus || nowLevel != batteryLevel) {
      // Stored before the event goes out, so a subscriber that asks for the current values gets
      // the new ones.
      batteryStatus = nowStatus;
      batteryLevel = nowLevel;
      batteryChanged.Invoke(batteryStatus, batteryLevel);
    }
    // Adding the interval instead of taking now keeps the schedule from drifting: a poll due after
    // 131 but made at 131.4 leaves the next one due after 162.
    lastBatteryUpdate += BATTERY_UPDATE_INTERVAL;
  }
  if (now > lastNetworkUpdate + NETWORK_UPDATE_INTERVAL) {
    const engine::NetworkReachability nowConnection = engine::Application::internetReachability();
    if (nowConnection != connection) {
      connection = nowConnection;
      connectionChanged.Invoke(connection);
    }
    lastNetworkUpdate += NETWORK_UPDATE_INTERVAL;
  }
}

void ExternalInputManager::RegisterOnBackConsumer(int32_t pPriority, IDeviceBackKeyConsumer* pConsumer) {
  OnBackConsumersMap[pPriority].push_back(pConsumer);
}

void ExternalInputManager::UnregisterOnBackConsumer(int32_t pPriority, IDeviceBackKeyConsumer* pConsumer) {
  const auto found = OnBackConsumersMap.find(pPriority);
  if (found == OnBackConsumersMap.end()) return;
  auto& consumers = found->second;
  // Removes one registration per call, so a consumer registered twice must be unregistered twice.
  // An unknown consumer is ignored.
  if (const auto at = std::find(consumers.begin(), consumers.end(), pConsumer); at != consumers.end()) consumers.erase(at);
}

void ExternalInputManager::DispatchBackKey() {
  // A consumer may register or unregister while it runs: each priority's list is walked as a copy,
  // and a consumer unregistered meanwhile is not asked.
  std::vector<int32_t> priorities;
  // The map is sorted upward, hence the reverse walk below. A priority first added during the
  // press is not in this copy and is not visited.
  for (const auto& [priority, consumers] : OnBackConsumersMap) priorities.push_back(priority);
  for (auto priority = priorities.rbegin(); priority != priorities.rend(); ++priority) {
    const auto found = OnBackConsumersMap.find(*priority);
    if (found == OnBackConsumersMap.end()) continue;
    const std::vector<IDeviceBackKeyConsumer*> consumers = found->second;
    const bool any = std::any_of(consumers.begin(), consumers.end(),
                                 [](IDeviceBackKeyConsumer* pConsumer) { return pConsumer->CanConsumeBackKeyPress(); });
    if (!any) continue;
    for (IDeviceBackKeyConsumer* consumer : consumers) {
      // Looked up afresh for each consumer: if a callback cleared the map, this gives an empty
      // list and the rest are skipped.
      const auto& live = OnBackConsumersMap[*priority];
      if (std::find(live.begin(), live.end(), consumer) == live.end()) continue;
      // Asked again because a consumer invoked just before may have changed the answer.
      if (consumer->CanConsumeBackKeyPress()) consumer->InvokeBackKey();
    }
  }
}

void ExternalInputManager::Dispose() {
  if (mainLoopUtility && isSubscribed) {
    mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
    isSubscribed = false;
  }
  OnBackConsumersMap.clear();
  connectionChanged.Clear();
  batteryChanged.Clear();
}

}  // namespace vyk::quillon
