#include "map/model/MapSectionDataController.h"

#include "log/Debug.h"
#include "map/model/GenericMapEntity.h"

namespace vyk::quillon::map {

MapSectionDataController::MapSectionDataController(std::shared_ptr<MapEntityTable> pMapEntityData)
    : mapEntityData(pMapEntityData ? std::move(pMapEntityData) : std::make_shared<MapEntityTable>()),
      auxiliarDict(&scratchPool),
      auxiliarServerEntityDic(&scratchPool) {}

void MapSectionDataController::RethrowFailure() {
  if (auto first = std::exchange(failure, nullptr)) std::rethrow_exception(first);
}

void MapSectionDataController::UpdateSection(const EntityWrapperList& pServerEntities, MapViewUpdateType pUpdateType) {
  switch (pUpdateType) {
    case MapViewUpdateType::FullView: ApplyFullView(pServerEntities); break;
    case MapViewUpdateType::AddEntity: AddEntitiesToSection(pServerEntities); break;
    case MapViewUpdateType::DeleteEntity: RemoveEntitiesFromSection(pServerEntities); break;
    case MapViewUpdateType::UpdateEntity: UpdateEntitiesInSection(pServerEntities); break;
    default: break;  // nothing else arrives in a view
  }
}

void MapSectionDataController::AddEntitiesToSection(const EntityWrapperList& pServerEntities) {
  failure = nullptr;
  auxiliarList1.clear();
  for (const auto& record : pServerEntities) {
    if (!record) continue;
    const MapEntityId id = record->EntityId();
    if (mapEntityData->contains(id)) continue;
    Guard([&] {
      MapEntityPtr entity = record->GetEntity();
      if (!entity) return;
      mapEntityData->Insert(id, entity);
      auxiliarList1.push_back(std::move(entity));
    });
  }
  Guard([&] { EntitiesAdded.Invoke(auxiliarList1, MapViewUpdateType::AddEntity); });
  auxiliarList1.clear();
  RethrowFailure();
}

void MapSectionDataController::RemoveEntitiesFromSection(const EntityWrapperList& pServerEntities) {
  failure = nullptr;
  auxiliarList1.clear();
  for (const auto& record : pServerEntities) {
    if (!record) continue;
    if (MapEntityPtr removed = mapEntityData->Erase(record->EntityId())) auxiliarList1.push_back(std::move(removed));
  }
  Guard([&] { EntitiesRemoved.Invoke(auxiliarList1, MapViewUpdateType::DeleteEntity); });
  auxiliarList1.clear();
  RethrowFailure();
}

void MapSectionDataController::UpdateEntitiesInSection(const EntityWrapperList& pServerEntities) {
  failure = nullptr;
  auxiliarUpdatedEntityList.clear();
  for (const auto& record : pServerEntities) {
    if (!record) continue;
    MapEntityPtr current = mapEntityData->Find(record->EntityId());
    if (!current) continue;
    Guard([&] {
      MapEntityPtr fresh = record->GetEntity();
      if (fresh) auxiliarUpdatedEntityList.push_back({std::move(current), std::move(fresh)});
    });
  }
  Guard([&] { EntitiesUpdated.Invoke(auxiliarUpdatedEntityList); });
  auxiliarUpdatedEntityList.clear();
  RethrowFailure();
}

void MapSectionDataController::ApplyFullView(const EntityWrapperList& pServerEntities) {
  failure = nullptr;
  if (ApplyFullViewInPlace(pServerEntities)) return;
  ApplyFullViewRebuilding(pServerEntities);
}

// The full view when every entity is stored under its own id (the usual case): the same steps
// and events as the rebuild below, with the view's records matched to the table's slots once
// and the table rearranged in place rather than emptied and filled again.
bool MapSectionDataController::ApplyFullViewInPlace(const EntityWrapperList& pServerEntities) {
  MapEntityTable& table = *mapEntityData;
  const size_t slotCount = table.SlotCount();
  for (size_t at = 0; at < slotCount; ++at) {
    const auto& slot = table.SlotAt(at);
    if (slot.entity && slot.entity->Id() != slot.id) return false;
  }
  // One record per id: a later record replaces an earlier one in the earlier one's place.
  viewPlaceOfSlot.assign(slotCount, MapEntityTable::npos);
  auxiliarServerEntityDic.clear();
  auxiliarServerEntities.clear();
  viewSlots.clear();
  for (const auto& record : pServerEntities) {
    if (!record) continue;
    const MapEntityId id = record->EntityId();
    const size_t slot = table.SlotOf(id);
    size_t* place = nullptr;
    if (slot != MapEntityTable::npos) {
      place = &viewPlaceOfSlot[slot];
    } else {
      place = &auxiliarServerEntityDic.try_emplace(id, MapEntityTable::npos).first->second;
    }
    if (*place == MapEntityTable::npos) {
      *place = auxiliarServerEntities.size();
      auxiliarServerEntities.push_back(record.get());
      viewSlots.push_back(slot);
    } else {
      auxiliarServerEntities[*place] = record.get();
    }
  }
  // Known ids keep their objects; new ones are built (each stored under its own id, so one
  // built under another id sends the view down the rebuild).
  auxiliarList1.clear();
  auxiliarList2.clear();
  keptSlots.clear();
  bool mismatch = false;
  for (size_t i = 0; i < auxiliarServerEntities.size(); ++i) {
    if (viewSlots[i] != MapEntityTable::npos) {
      auxiliarList1.push_back(table.SlotAt(viewSlots[i]).entity);
      keptSlots.push_back(viewSlots[i]);
      continue;
    }
    IEntityDataWrapper* record = auxiliarServerEntities[i];
    Guard([&] {
      MapEntityPtr entity = record->GetEntity();
      if (!entity) return;
      if (entity->Id() != record->EntityId()) mismatch = true;
      auxiliarList2.push_back(entity);
      auxiliarList1.push_back(std::move(entity));
      keptSlots.push_back(MapEntityTable::npos);
    });
  }
  auxiliarServerEntities.clear();
  auxiliarServerEntityDic.clear();
  if (mismatch) {
    // Finish as the rebuild does, from the objects already built.
    CopyDataIntoAuxiliarDictionary();
    for (size_t i = 0; i < keptSlots.size(); ++i) {
      if (keptSlots[i] != MapEntityTable::npos) auxiliarDict.erase(auxiliarList1[i]->Id());
    }
    table.clear();
    for (const auto& entity : auxiliarList1) table.Insert(entity->Id(), entity);
    RaiseFullViewEvents();
    return true;
  }
  removedScratch.clear();
  table.Rearrange(auxiliarList1, keptSlots, removedScratch);
  Guard([&] { EntitiesAdded.Invoke(auxiliarList2, MapViewUpdateType::FullView); });
  auxiliarList1.swap(removedScratch);
  removedScratch.clear();
  Guard([&] { EntitiesRemoved.Invoke(auxiliarList1, MapViewUpdateType::FullView); });
  Guard([&] { SectionFullyUpdated.Invoke(); });
  auxiliarList1.clear();
  auxiliarList2.clear();
  RethrowFailure();
  return true;
}

// Added (auxiliarList2), removed (what auxiliarDict still holds), fully updated: each raised
// whatever the one before did.
void MapSectionDataController::RaiseFullViewEvents() {
  Guard([&] { EntitiesAdded.Invoke(auxiliarList2, MapViewUpdateType::FullView); });
  auxiliarList1.clear();
  for (auto& [id, entity] : auxiliarDict) {
    if (entity) auxiliarList1.push_back(entity);
  }
  auxiliarDict.clear();
  Guard([&] { EntitiesRemoved.Invoke(auxiliarList1, MapViewUpdateType::FullView); });
  Guard([&] { SectionFullyUpdated.Invoke(); });
  auxiliarList1.clear();
  auxiliarList2.clear();
  RethrowFailure();
}

// The entities a full view has not confirmed yet, keyed by their own ids.
void MapSectionDataController::CopyDataIntoAuxiliarDictionary() {
  auxiliarDict.clear();
  for (const auto& slot : *mapEntityData) auxiliarDict.emplace(slot.entity->Id(), slot.entity);
}

void MapSectionDataController::ApplyFullViewRebuilding(const EntityWrapperList& pServerEntities) {
  // 1. What the view has not confirmed yet: everything in the table.
  CopyDataIntoAuxiliarDictionary();
  auxiliarList1.clear();
  auxiliarList2.clear();
  auxiliarServerEntityDic.clear();
  auxiliarServerEntities.clear();
  // 2. One record per id: a later record replaces an earlier one in the earlier one's place.
  for (const auto& record : pServerEntities) {
    if (!record) continue;
    auto [it, added] = auxiliarServerEntityDic.try_emplace(record->EntityId(), auxiliarServerEntities.size());
    if (added) {
      auxiliarServerEntities.push_back(record.get());
    } else {
      auxiliarServerEntities[it->second] = record.get();
    }
  }
  // 3. Known ids keep their objects; new ones are built.
  for (IEntityDataWrapper* record : auxiliarServerEntities) {
    const MapEntityId id = record->EntityId();
    if (MapEntityPtr stored = mapEntityData->Find(id)) {
      auxiliarDict.erase(stored->Id());
      auxiliarList1.push_back(std::move(stored));
      continue;
    }
    Guard([&] {
      MapEntityPtr entity = record->GetEntity();
      if (!entity) return;
      auxiliarList2.push_back(entity);
      auxiliarList1.push_back(std::move(entity));
    });
  }
  auxiliarServerEntities.clear();
  auxiliarServerEntityDic.clear();
  // 4. The table in the view's order.
  mapEntityData->clear();
  for (const auto& entity : auxiliarList1) mapEntityData->Insert(entity->Id(), entity);
  // 5.-7. Added, removed, fully updated.
  RaiseFullViewEvents();
}

void MapSectionDataController::ClearEntities() {
  failure = nullptr;
  auxiliarList1.clear();
  for (const auto& slot : *mapEntityData) auxiliarList1.push_back(slot.entity);
  mapEntityData->clear();
  Guard([&] { EntitiesRemoved.Invoke(auxiliarList1, MapViewUpdateType::ClearEntities); });
  auxiliarList1.clear();
  RethrowFailure();
}

MapEntityPtr MapSectionDataController::GetMapEntityAtLocation(library::Point2D pCell) const {
  for (const auto& slot : *mapEntityData) {
    if (slot.entity->Location() == pCell) return slot.entity;
  }
  return nullptr;
}

std::string MapSectionDataController::PrintReceivedEntities(const EntityWrapperList& pEntities,
                                                            MapViewUpdateType pUpdateType) {
  std::string line = "Received Entities for update type ";
  switch (pUpdateType) {
    case MapViewUpdateType::FullView: line += "FullView"; break;
    case MapViewUpdateType::AddEntity: line += "AddEntity"; break;
    case MapViewUpdateType::DeleteEntity: line += "DeleteEntity"; break;
    case MapViewUpdateType::UpdateEntity: line += "UpdateEntity"; break;
    case MapViewUpdateType::ClearEntities: line += "ClearEntities"; break;
    default: line += std::to_string(static_cast<int32_t>(pUpdateType)); break;
  }
  line += ": ";
  for (const auto& record : pEntities) {
    if (record) line += record->EntityId().ToString() + ", ";
  }
  Debug::Log("Map", line);
  return line;
}

}  // namespace vyk::quillon::map
