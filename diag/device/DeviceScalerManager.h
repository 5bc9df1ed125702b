#pragma once
// DeviceScalerManager: picks, once per start-up, the row of the device-scaling table that fits
// the device, applies its graphics settings to the engine, publishes it, and halts the start-up
// behind the low-end prompt when the row asks for it.
//
// Guarantees:
//   - The start-up job (InitializeManager, after GAME_DATA_LOADED, loading level 1) reads the
//     device, chooses a row (GetBestMatchingSetting), makes it current (SetDeviceSettings),
//     runs the low-end check and finishes the manager's initialisation. A table without rows
//     leaves the built-in DEFAULT row current and applies nothing.
//   - Row choice walks the flattened rows in order: an exact device id wins at once, then a
//     device id the model begins with (letter case ignored); otherwise the last generic row
//     (no device id) that passes the platform and memory tests, memory tiers accepted only
//     below the device's memory and never below a threshold accepted before; with no such
//     row, the first row.
//   - A set field that does not parse (a height, distance, mip level, level of detail or memory
//     that is not an integer, an unknown shadow name, a non-boolean AggressiveUnload) is a data
//     error: the job fails with std::invalid_argument and the row stays unapplied.
//   - A resolution height of 0 or less (from the row or the player's stored choice) changes
//     nothing.
//   - OnDeviceSettingsDidChange is raised after every application of a row;
//     OnLowEndDevicePromptStatusChanged when a halt begins and when it ends. Both may be
//     subscribed from any thread; they are raised on the main thread.
//   - Without a start-up manager (a tool scene) the low-end check never halts.
//
// Main thread only, apart from the two subscriptions.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/IDeviceScalerManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/LightweightAction.h"
#include "core/TypeName.h"
#include "records/DeviceScalerDataStorage.h"
#include "platform/di/IDisposable.h"

namespace vyk::library::device {

using quillon::data::DeviceScalerDataEntry;

// The device-scaling row in force and what follows from it.
class TargetDeviceScaling {
 public:
  // Throws std::invalid_argument for an AggressiveUnload text that is not a boolean.
  explicit TargetDeviceScaling(DeviceScalerDataEntry pEntry);
  const DeviceScalerDataEntry& Entry() const { return entry; }
  // True unless the entry sets it ("true"/"false", any letter case).
  bool AggressiveUnload() const { return aggressiveUnload; }

 private:
  DeviceScalerDataEntry entry;
  bool aggressiveUnload = true;
};

// What the system says about the device (copied on read).
struct DeviceStats {
  std::string deviceModel;
  int32_t memory = 0;
  int32_t maxTextureSize = 0;
  std::string graphicsDeviceName;
  int32_t graphicsDeviceType = 0;
  int32_t graphicsMemorySize = 0;
  std::string currentPlatform = "Android";

  // Indented JSON of the seven members under these names.
  std::string ToString() const;
  // The engine's view of the device.
  static DeviceStats FromSystem();
};

class DeviceScalerManager final : public quillon::BaseGameManager,
                                  public quillon::IDeviceScalerManager,
                                  public di::IDisposable {
 public:
  static constexpr const char* RESOLUTION_HEIGHT_SETTINGS_KEY = "ResolutionHeightSetting";
  static constexpr const char* CURRENT_PLATFORM = "Android";
  using ChangedEvent = LightweightAction<>;
  // The flattened rows of the device-scaling table, in table order; none while it is not loaded.
  using EntriesSource = std::function<std::optional<std::vector<DeviceScalerDataEntry>>()>;

  // For the service container: the services come in Inject.
  DeviceScalerManager();
  DeviceScalerManager(EntriesSource pEntries, std::shared_ptr<quillon::IInitializationManager> pInitializationManager,
                      std::shared_ptr<ITaskRunner> pTaskRunner);

  static const std::vector<quillon::MethodDeclaration<DeviceScalerManager>>& StartupMethods();
  quillon::StartupDeclarations GetStartupDeclarations() override { return quillon::DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);
  void SetEntriesSource(EntriesSource pEntries) { entries = std::move(pEntries); }

  // The row in force (null before the first choice) and its scaling.
  std::optional<DeviceScalerDataEntry> CurrentSettings() const override;
  std::shared_ptr<const TargetDeviceScaling> CurrentScalingSettings() const { return currentScalingSettings; }
  const DeviceScalerDataEntry& Default() const { return DEFAULT; }

  ChangedEvent& OnDeviceSettingsDidChange() { return deviceSettingsDidChange; }
  ChangedEvent& OnLowEndDevicePromptStatusChanged() { return lowEndDevicePromptStatusChanged; }

  void InitializeManager();
  void ResetManager();
  DeviceScalerDataEntry GetBestMatchingSetting();
  void SetDeviceSettings(const DeviceScalerDataEntry& pEntry);
  void PromptIfLowEnd();
  std::shared_ptr<ITask<void>> HaltGame();
  void ResumeGame();
  DeviceStats GetCurrentDeviceStats() const { return currentDeviceStats; }
  void SetDeviceInfo(DeviceStats pStats) { currentDeviceStats = std::move(pStats); }

  // IDeviceScalerManager
  bool IsHalting() const override;
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) override {
    lowEndDevicePromptStatusChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) override {
    lowEndDevicePromptStatusChanged.Unsubscribe(pSubscriber);
  }
  void ResumeGameFromLowEndDevicePause() override;
  void SubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override {
    deviceSettingsDidChange.Subscribe(pSubscriber);
  }
  void UnsubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override {
    deviceSettingsDidChange.Unsubscribe(pSubscriber);
  }

  void Dispose() override {}

  // Cleared by the resume action; never set again.
  bool shouldPrompt = true;

 private:
  void ApplyDeviceSettings(const DeviceScalerDataEntry& pEntry);
  static void ApplyPlayerResolutionChoice();

  EntriesSource entries;
  std::shared_ptr<quillon::IInitializationManager> initializationManager;
  std::shared_ptr<ITaskRunner> taskRunner;
  DeviceStats currentDeviceStats;
  std::shared_ptr<const TargetDeviceScaling> currentScalingSettings;
  std::shared_ptr<IDummyTask<void>> haltGameTask;
  const DeviceScalerDataEntry DEFAULT;
  ChangedEvent deviceSettingsDidChange;
  ChangedEvent lowEndDevicePromptStatusChanged;
};

VYK_TYPE_NAME(DeviceScalerManager, "VYK.Library.Device.DeviceScalerManager")

}  // namespace vyk::library::device
