#pragma once
// The radar's shared pieces: its notification keys (RadarNotifications), through which markers,
// panels, lists and the off-screen arrows talk to each other, and its service (RadarManager),
// which publishes the radar record (RadarSharedData, key "VYK.Quillon.RadarSharedData") and
// listens to the server's radar-locations reply and to the placeholder notification.
//
// Guarantees:
//   - The record keeps three lists (incoming, outgoing, locate), empty at start; nothing in the
//     client fills them, and a radar-locations reply or the placeholder changes nothing.
//   - SetLocations empties the list a caller obtained before it, then adopts the new one.
//   - Dispose removes the reply listener, then the placeholder listener; a second Dispose
//     does nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "map/armies/ArmyData.h"
#include "map/armies/RallyData.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ScansMessages.h"
#include "platform/di/IDisposable.h"
#include "social/radar/RadarData.h"

namespace vyk::quillon {

class RadarBaseEntity;
class RadarOffScreenArrowObject;
VYK_TYPE_NAME(RadarBaseEntity, "VYK.Quillon.RadarBaseEntity")
VYK_TYPE_NAME(RadarOffScreenArrowObject, "VYK.Quillon.RadarOffScreenArrowObject")
VYK_TYPE_NAME(IRallyData, "VYK.Quillon.IRallyData")
VYK_TYPE_NAME(IRallyDetailedArmyData, "VYK.Quillon.IRallyDetailedArmyData")

}  // namespace vyk::quillon

namespace vyk::quillon::army {
VYK_TYPE_NAME(IArmyData, "VYK.Quillon.IArmyData")
}  // namespace vyk::quillon::army

namespace vyk::quillon {

class RadarNotifications {
 public:
  static constexpr const char* PREFIX = "VYK.Quillon.RadarNotifications.";
#define VYK_RADAR_KEY(Name, ...) \
  static inline const library::NotificationKey<__VA_ARGS__> Name{"VYK.Quillon.RadarNotifications." #Name};
  VYK_RADAR_KEY(PLACEHOLDER)
  VYK_RADAR_KEY(ADD_OFFSCREEN_ARROW, RadarOffScreenArrowObject*)
  VYK_RADAR_KEY(REQUEST_OFFSCREEN_ARROW)
  VYK_RADAR_KEY(REMOVE_OFFSCREEN_ARROW, RadarOffScreenArrowObject*)
  VYK_RADAR_KEY(RADAR_ENTITY_SELECTED, RadarBaseEntity*)
  VYK_RADAR_KEY(RADAR_ENTITY_UNSELECTED)
  VYK_RADAR_KEY(RADAR_VIEW_ARMY_DETAILS, std::shared_ptr<army::IArmyData>)
  VYK_RADAR_KEY(RADAR_VIEW_RALLY_DETAILS, std::shared_ptr<IRallyData>)
  VYK_RADAR_KEY(RADAR_VIEW_RALLY_ARMY_DETAILS, std::shared_ptr<IRallyDetailedArmyData>)
#undef VYK_RADAR_KEY
};

class RadarSharedData {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.RadarSharedData";
  using Items = std::vector<std::shared_ptr<RadarBaseData>>;
  using Locations = std::vector<RadarLocationData>;
  virtual ~RadarSharedData() = default;
  virtual Items& GetIncomingList() = 0;
  virtual Items& GetOutgoingList() = 0;
  // Shared: SetLocations replaces the list, and a list obtained before stays with its holder.
  virtual std::shared_ptr<Locations> GetLocateList() = 0;
};

class RadarSharedDataInternal final : public RadarSharedData {
 public:
  Items& GetIncomingList() override { return IncomingList; }
  Items& GetOutgoingList() override { return OutgoingList; }
  std::shared_ptr<Locations> GetLocateList() override { return LocateList; }

  void AddItemForIncoming(std::shared_ptr<RadarBaseData> pNewItem);
  void AddItemForOutgoing(std::shared_ptr<RadarBaseData> pNewItem);
  void SetLocations(Locations pList);
  void RemoveItem(RadarBaseData::RadarDataType pType, int64_t pUniqueId);
  std::shared_ptr<RadarBaseData> FindItem(RadarBaseData::RadarDataType pType, int64_t pUniqueId) const;
  void RemoveExpired();

  Items IncomingList;
  Items OutgoingList;
  std::shared_ptr<Locations> LocateList = std::make_shared<Locations>();
};

class RadarManager final : public di::IDisposable {
 public:
  RadarManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<library::INotificationCenter> pNotificationCenter,
               std::shared_ptr<library::IDataCenter> pDataCenter, library::ITime& pTime = library::Time::Default());
  ~RadarManager() override;

  void Dispose() override;
  float GetCurrentTime() const { return time->RealTime(); }
  const std::shared_ptr<RadarSharedDataInternal>& SharedData() const { return radarSharedData; }

  void OnRetrieveRadarLocationsNetResponse(const std::shared_ptr<network::servermessages::RetrieveRadarLocationsNetResponse>&) {}
  void OnPlaceholderRadarNotification() {}
  void OnLoginSucceeded() {}

 private:
  void InitializeSharedData();
  void InitializeServerListeners();
  void InitializeNotificationListeners();
  void UninitializeServerListeners();
  void UninitializeNotificationListeners();

  std::shared_ptr<RadarSharedDataInternal> radarSharedData;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  library::ITime* time;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::RetrieveRadarLocationsNetResponse> replyListener;
  bool listening = false;
};

VYK_TYPE_NAME(RadarManager, "RadarManager")

}  // namespace vyk::quillon
