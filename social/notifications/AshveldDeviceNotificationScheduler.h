#pragma once
// AshveldDeviceNotificationScheduler: keeps one device notification per running building
// upgrade and per running research, due the moment it completes.
//
//   - A building upgrade that starts, is sped up or completes (PlayerBaseNotifications) with
//     time left schedules "Building_<unique id>" (type BUILDING_UPGRADE_ID) for now + the time
//     left; with none left it cancels that id. The body is "BuildingUpgradeComplete_Name" with
//     "{buildingName}" filled by the building's name ("LocNameReference" of its display
//     package; "Unknown_Bulding" when the table has no such building or no name).
//   - A research update does the same under "Tech_<tech id>" (type TECH_UPGRADE_ID), with
//     "ResearchComplete_Name", "{researchName}" and "Unknown_Tech"; an update for a technology
//     the table lacks is ignored.
//   - The time left is the timer's client clock seconds minus the process time source's real
//     time; the fire date is the device clock's now plus that. Bodies carry no mark-up and no
//     placeholder (StringUtil::StripOutLocCodes).
//
// Start-up job: RegularManager, level 5, after "DEVICE_NOTIFICATION_MANAGER". Dispose stops
// listening. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/di/IDisposable.h"
#include "social/notifications/DeviceNotificationManager.h"

namespace vyk::quillon {

class AshveldDeviceNotificationScheduler final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr std::string_view BUILDING_UPGRADE_ID = "-1944430017";
  static constexpr std::string_view TECH_UPGRADE_ID = "1352218662";
  using Clock = std::function<DeviceDateTime()>;

  AshveldDeviceNotificationScheduler(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                     std::shared_ptr<DeviceNotificationManager> pDeviceNotificationManager,
                                     std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::ITime> pTime,
                                     Clock pDeviceClock = nullptr);
  ~AshveldDeviceNotificationScheduler() override;

  static const std::vector<MethodDeclaration<AshveldDeviceNotificationScheduler>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void Initialize();
  void Dispose() override;

  void Handle_StartBuildingUpgrade(std::shared_ptr<const IPlayerBaseBuilding> pBuilding);
  void Handle_TechResearchUpdated(UserTechInfo pTechInfo);

  static std::string FormatBuildingID(const IPlayerBaseBuilding& pBuilding);
  static std::string FormatTechID(int32_t pTechID);

 private:
  void Schedule(const std::string& pId, std::string_view pType, float pRemaining, const std::string& pBody);
  library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>> BuildingListener();
  library::NotifyDelegate<UserTechInfo> TechListener();

  std::shared_ptr<library::INotificationCenter> _notificationCenter;
  std::shared_ptr<DeviceNotificationManager> _deviceNotificationManager;
  std::shared_ptr<IGameData> _gameData;
  std::shared_ptr<library::ITime> time;
  Clock deviceClock;
  bool listening = false;
};
VYK_TYPE_NAME(AshveldDeviceNotificationScheduler, "VYK.Quillon.Device.AshveldDeviceNotificationScheduler")

}  // namespace vyk::quillon
