/*
 * Keeps the radar record and ties its service to the server connection, the notification centre
 * and the data centre. The manager creates the record, publishes it under its interface type, then
 * registers its two listeners; Dispose takes the listeners off again. Each of the three
 * collaborators may be null, in which case the step that needs it is skipped.
 */
#include "social/radar/RadarManager.h"

#include <algorithm>
#include <utility>

namespace vyk::quillon {

// --- the record ------------------------------------------------------------------------------------

void RadarSharedDataInternal::AddItemForIncoming(std::shared_ptr<RadarBaseData> pNewItem) {
  if (!pNewItem) return;
  // The type is written on the shared item itself, so an item added to both lists reports the type
  // of the later add.
  pNewItem->SetListType(RadarBaseData::RadarDataListType::Incoming);
  IncomingList.push_back(std::move(pNewItem));
}

void RadarSharedDataInternal::AddItemForOutgoing(std::shared_ptr<RadarBaseData> pNewItem) {
  if (!pNewItem) return;
  pNewItem->SetListType(RadarBaseData::RadarDataListType::Outgoing);
  OutgoingList.push_back(std::move(pNewItem));
}

void RadarSharedDataInternal::SetLocations(Locations pList) {
  // A caller holding the old list sees it emptied; the new list is a new object.
  LocateList->clear();
  // The argument came in by value, so passing a copy of the current list still works: the copy was
  // made before the clear.
  LocateList = std::make_shared<Locations>(std::move(pList));
}

void RadarSharedDataInternal::RemoveItem(RadarBaseData::RadarDataType pType, int64_t pUniqueId) {
  const auto matches = [&](const std::shared_ptr<RadarBaseData>& pItem) {
    // An id counts only together with its type: removing id 7 of one type leaves id 7 of another
    // in place. Every match goes, duplicates included, from both lists.
    return pItem && pItem->GetItemType() == pType && pItem->UniqueID == pUniqueId;
  };
  std::erase_if(IncomingList, matches);
  std::erase_if(OutgoingList, matches);
}

std::shared_ptr<RadarBaseData> RadarSharedDataInternal::FindItem(RadarBaseData::RadarDataType pType,
                                                                 int64_t pUniqueId) const {
  // Incoming is searched first, so a pair present in both lists is answered from there.
  for (const Items* list : {&IncomingList, &OutgoingList}) {
    for (const auto& item : *list) {
      if (item && item->GetItemType() == pType && item->UniqueID == pUniqueId) return item;
    }
  }
  return nullptr;
}

void RadarSharedDataInternal::RemoveExpired() {
  // Null entries count as expired; the lists are handed out by reference, so a caller can put one
  // in.
  const auto expired = [](const std::shared_ptr<RadarBaseData>& pItem) { return !pItem || pItem->IsExpired(); };
  std::erase_if(IncomingList, expired);
  std::erase_if(OutgoingList, expired);
}

// --- the service -----------------------------------------------------------------------------------

RadarManager::RadarManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                           std::shared_ptr<library::IDataCenter> pDataCenter, library::ITime& pTime)
    : notificationCenter(std::move(pNotificationCenter)),
      dataCenter(std::move(pDataCenter)),
      serverConnection(std::move(pServerConnection)),
      time(&pTime) {
  InitializeSharedData();
  InitializeServerListeners();
  InitializeNotificationListeners();
  listening = true;
}

RadarManager::~RadarManager() { Dispose(); }

void RadarManager::InitializeSharedData() {
  radarSharedData = std::make_shared<RadarSharedDataInternal>();
  if (dataCenter) {
    // Readers get the interface while the manager keeps the internal type; both pointers share one
    // object, so changes made through SharedData() are visible to readers.
    dataCenter->CreateDataContainer<RadarSharedData>(RadarSharedData::DATA_KEY,
                                                     std::static_pointer_cast<RadarSharedData>(radarSharedData));
  }
}

void RadarManager::InitializeServerListeners() {
  // Kept as a member because unregistering hands over this same callback.
  replyListener = decltype(replyListener)::From(this, &RadarManager::OnRetrieveRadarLocationsNetResponse);
  if (serverConnection) {
    serverConnection->RegisterMessageListener<network::servermessages::RetrieveRadarLocationsNetResponse>(replyListener);
  }
}

void RadarManager::InitializeNotificationListeners() {
  if (notificationCenter) {
    notificationCenter->AddListener(RadarNotifications::PLACEHOLDER,
                                    library::NotifyDelegate<>::From(this, &RadarManager::OnPlaceholderRadarNotification));
  }
}

void RadarManager::UninitializeServerListeners() {
  if (serverConnection) {
    serverConnection->UnregisterMessageListener<network::servermessages::RetrieveRadarLocationsNetResponse>(replyListener);
  }
}

void RadarManager::UninitializeNotificationListeners() {
  if (notificationCenter) {
    // This delegate is built anew, so it must name the same object and method as the one given to
    // AddListener.
    notificationCenter->RemoveListener(RadarNotifications::PLACEHOLDER,
                                       library::NotifyDelegate<>::From(this, &RadarManager::OnPlaceholderRadarNotification));
  }
}

void RadarManager::Dispose() {
  // The destructor calls this too, so an explicit Dispose followed by destruction unregisters
  // once.
  if (!listening) return;
  listening = false;
  UninitializeServerListeners();
  UninitializeNotificationListeners();
}

}  // namespace vyk::quillon
