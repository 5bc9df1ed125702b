/*
 * Turns building and research events into device notifications that are scheduled while time is
 * left and cancelled once none is. Initialize registers the listeners, the handlers work out the
 * time left, the id and the text, and Schedule converts the seconds into a date on the device
 * clock. Ids are built from the building or technology alone, so a later event reaches the
 * notification an earlier one scheduled. Dispose undoes the registration and also runs from the
 * destructor.
 */
#include "social/notifications/AshveldDeviceNotificationScheduler.h"

#include <chrono>
#include <utility>
#include <vector>

#include "records/StringUtil.h"
#include "data/core/BuildingGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view kNameKey = "LocNameReference";

// The default covers both a missing package and a package without the name entry.
std::string NameOf(const std::optional<data::DisplayPackageData>& pPackage, std::string_view pDefault) {
  return pPackage ? pPackage->Get(kNameKey, pDefault) : std::string(pDefault);
}

// The text with its placeholder filled by the name's text, stripped of every mark-up.
std::string Body(std::string_view pTextId, const std::string& pPlaceholder, const std::string& pNameId) {
  const std::string text = GameText::GetSubstitution(pTextId, std::vector<std::string>{pPlaceholder},
                                                     std::vector<std::string>{GameText::Get(pNameId, true)});
  // Stripping follows the substitution, so mark-up brought in by the name is removed as well.
  return StringUtil::StripOutLocCodes(text);
}

}  // namespace

// An empty clock is replaced by the system clock, so Schedule can call deviceClock without a test.
AshveldDeviceNotificationScheduler::AshveldDeviceNotificationScheduler(
    std::shared_ptr<library::INotificationCenter> pNotificationCenter,
    std::shared_ptr<DeviceNotificationManager> pDeviceNotificationManager, std::shared_ptr<IGameData> pGameData,
    std::shared_ptr<library::ITime> pTime, Clock pDeviceClock)
    : _notificationCenter(std::move(pNotificationCenter)),
      _deviceNotificationManager(std::move(pDeviceNotificationManager)),
      _gameData(std::move(pGameData)),
      time(std::move(pTime)),
      deviceClock(pDeviceClock ? std::move(pDeviceClock) : Clock(&std::chrono::system_clock::now)) {}

// The listeners are bound to this object, so they must be removed before it goes away.
AshveldDeviceNotificationScheduler::~AshveldDeviceNotificationScheduler() { Dispose(); }

const std::vector<MethodDeclaration<AshveldDeviceNotificationScheduler>>&
AshveldDeviceNotificationScheduler::StartupMethods() {
  static const std::vector<MethodDeclaration<AshveldDeviceNotificationScheduler>> table = {
      {"Initialize", &AshveldDeviceNotificationScheduler::Initialize,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {std::string(DeviceNotificationManager::JOB_NAME)}),
       std::nullopt},
  };
  return table;
}

// Adding and removing each build a fresh delegate. Both must come from the same object and method
// for the removal to match the registration.
library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>> AshveldDeviceNotificationScheduler::BuildingListener() {
  return library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>::From(
      this, &AshveldDeviceNotificationScheduler::Handle_StartBuildingUpgrade);
}

library::NotifyDelegate<UserTechInfo> AshveldDeviceNotificationScheduler::TechListener() {
  return library::NotifyDelegate<UserTechInfo>::From(this, &AshveldDeviceNotificationScheduler::Handle_TechResearchUpdated);
}

void AshveldDeviceNotificationScheduler::Initialize() {
  if (!PrepareForInitialization()) return;
  // The flag keeps a repeated call from registering twice. Without a notification centre nothing
  // is registered, yet initialization still finishes.
  if (_notificationCenter && !listening) {
    _notificationCenter->AddListener(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, BuildingListener());
    _notificationCenter->AddListener(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED, BuildingListener());
    _notificationCenter->AddListener(PlayerBaseNotifications::BUILDING_UPGRADED, BuildingListener());
    _notificationCenter->AddListener(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, TechListener());
    listening = true;
  }
  FinishInitialization();
}

void AshveldDeviceNotificationScheduler::Dispose() {
  // The flag is set only after registration with an existing centre, so past this test the centre
  // needs no null check. It also makes a second call harmless, such as the destructor's after an
  // explicit Dispose.
  if (!listening) return;
  listening = false;
  _notificationCenter->RemoveListener(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, BuildingListener());
  _notificationCenter->RemoveListener(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED, BuildingListener());
  _notificationCenter->RemoveListener(PlayerBaseNotifications::BUILDING_UPGRADED, BuildingListener());
  _notificationCenter->RemoveListener(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, TechListener());
}

// Uses the unique id, not the type, so two buildings of one type keep separate notifications:
// unique id 42 gives "Building_42".
std::string AshveldDeviceNotificationScheduler::FormatBuildingID(const IPlayerBaseBuilding& pBuilding) {
  return "Building_" + std::to_string(pBuilding.UniqueId());
}

std::string AshveldDeviceNotificationScheduler::FormatTechID(int32_t pTechID) {
  return "Tech_" + std::to_string(pTechID);
}

void AshveldDeviceNotificationScheduler::Schedule(const std::string& pId, std::string_view pType, float pRemaining,
                                                  const std::string& pBody) {
  if (!_deviceNotificationManager) return;
  // The remaining time is in seconds with a fraction, so it needs an explicit cast to the clock's
  // whole ticks. At 12:00:00 on the device, 90.5 seconds left gives 12:01:30.5.
  const auto fireDate = deviceClock() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                            std::chrono::duration<double>(pRemaining));
  _deviceNotificationManager->ScheduleNotification(pId, std::string(pType), fireDate, pBody);
}

// Serves the start, speed-up and completion events alike: the time left, not the kind of event,
// decides between scheduling and cancelling. A building the table lacks is still scheduled, under
// the default name.
void AshveldDeviceNotificationScheduler::Handle_StartBuildingUpgrade(std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
  if (!pBuilding || !_deviceNotificationManager) return;
  // An upgrade due at 500 with the real time at 380 has 120 seconds left. Both values must come
  // from the same time base; the device clock enters only in Schedule.
  const float remaining = pBuilding->UpgradeTimestamp() - (time ? time->RealTime() : 0.0f);
  const std::string id = FormatBuildingID(*pBuilding);
  // Written as a negated comparison so that exactly 0 and a NaN also cancel instead of reaching
  // the date arithmetic.
  if (!(remaining > 0.0f)) {
    _deviceNotificationManager->CancelNotification(id);
    return;
  }
  const auto table = _gameData ? _gameData->Building() : nullptr;
  const data::BuildingData* definition = table ? table->GetBuildingByType(pBuilding->BuildingType()) : nullptr;
  const std::string nameId = definition ? NameOf(definition->DisplayPackage, "Unknown_Bulding") : "Unknown_Bulding";
  Schedule(id, BUILDING_UPGRADE_ID, remaining, Body("BuildingUpgradeComplete_Name", "{buildingName}", nameId));
}

void AshveldDeviceNotificationScheduler::Handle_TechResearchUpdated(UserTechInfo pTechInfo) {
  if (!_deviceNotificationManager || !_gameData) return;
  const auto table = _gameData->Tech();
  const data::TechData* tech = table ? table->GetTech(pTechInfo.TechId) : nullptr;
  // Unlike for buildings, an unknown technology ends here, before either scheduling or cancelling.
  if (tech == nullptr) return;
  const float remaining = pTechInfo.CompletionTime - (time ? time->RealTime() : 0.0f);
  const std::string id = FormatTechID(pTechInfo.TechId);
  if (!(remaining > 0.0f)) {
    _deviceNotificationManager->CancelNotification(id);
    return;
  }
  // The row is known to exist by now, so "Unknown_Tech" stands in only for a missing package or
  // name entry.
  Schedule(id, TECH_UPGRADE_ID, remaining,
           Body("ResearchComplete_Name", "{researchName}", NameOf(tech->DisplayPackage, "Unknown_Tech")));
}

}  // namespace vyk::quillon
