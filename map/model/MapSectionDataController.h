#pragma once
// MapSectionDataController: the table of map entities that one authority (the server, or the
// client's own game data) has placed on the map, and the diff of every batch of entity records
// against it, announced as entities added, removed and updated.
//
// Guarantees:
//   - Entities are identified by MapEntityId only; new ones are built only by the records'
//     GetEntity. An entity stored under an id stays the same object for the life of the id: an
//     add of a known id, a full view that repeats it and an update leave it in place (an update
//     hands the listeners the pair (stored, fresh) to merge).
//   - A full view makes the table match the records, in the records' order (a repeated id keeps
//     its first place and its last record), and raises added (the new entities), removed (the
//     entities the view no longer has) and fully-updated, in that order.
//   - Every operation raises its events also when their lists are empty; an unknown update type
//     changes nothing and raises nothing.
//   - The lists an event carries are the controller's own scratch lists, cleared when the event
//     returns; listeners copy what they keep. Apart from new entities an operation allocates
//     nothing once the scratch collections have grown to the batch size.
//   - A listener or a record that throws does not cut the operation short: the remaining records
//     are applied and the remaining events raised, then the first failure is rethrown (so removed
//     entities still reach the listeners that give their objects back).
//
// Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LightweightAction.h"
#include "map/model/IEntityDataWrapper.h"
#include "map/model/MapEntityTable.h"
#include "map/model/MapViewUpdateType.h"

namespace vyk::quillon::map {

struct UpdatedMapEntity {
  MapEntityPtr Current;  // the object in the table
  MapEntityPtr Updated;  // a fresh object built from the newer record, not stored
};

class MapSectionDataController {
 public:
  using EntityList = std::vector<MapEntityPtr>;
  using UpdatedList = std::vector<UpdatedMapEntity>;

  MapSectionDataController() : MapSectionDataController(std::make_shared<MapEntityTable>()) {}
  explicit MapSectionDataController(std::shared_ptr<MapEntityTable> pMapEntityData);
  MapSectionDataController(const MapSectionDataController&) = delete;
  MapSectionDataController& operator=(const MapSectionDataController&) = delete;

  library::LightweightAction<const EntityList&, MapViewUpdateType> EntitiesAdded{20};
  library::LightweightAction<const EntityList&, MapViewUpdateType> EntitiesRemoved{20};
  library::LightweightAction<const UpdatedList&> EntitiesUpdated{20};
  library::LightweightAction<> SectionFullyUpdated{20};

  // The table itself (the same object, not a copy).
  MapEntityTable& MapEntityData() const { return *mapEntityData; }
  const std::shared_ptr<MapEntityTable>& MapEntityDataPtr() const { return mapEntityData; }

  void UpdateSection(const EntityWrapperList& pServerEntities, MapViewUpdateType pUpdateType);
  void RemoveEntitiesFromSection(const EntityWrapperList& pServerEntities);
  void ClearEntities();

  MapEntityPtr GetMapEntity(const MapEntityId& pEntityId) const { return mapEntityData->Find(pEntityId); }
  // The first entity whose top-left cell is the cell (other covered cells do not match).
  MapEntityPtr GetMapEntityAtLocation(library::Point2D pCell) const;
  // The first entity of exactly class T for which the predicate holds.
  template <class T>
  std::shared_ptr<T> Find(const std::function<bool(const T&)>& pPredicate) const {
    for (const auto& slot : *mapEntityData) {
      if (typeid(*slot.entity) != typeid(T)) continue;
      auto typed = std::dynamic_pointer_cast<T>(slot.entity);
      if (typed && (!pPredicate || pPredicate(*typed))) return typed;
    }
    return nullptr;
  }
  // Writes (to the "Map" log) and returns the diagnostic line
  // "Received Entities for update type <type>: <id>, <id>, ".
  static std::string PrintReceivedEntities(const EntityWrapperList& pEntities, MapViewUpdateType pUpdateType);

 private:
  void AddEntitiesToSection(const EntityWrapperList& pServerEntities);
  void UpdateEntitiesInSection(const EntityWrapperList& pServerEntities);
  void ApplyFullView(const EntityWrapperList& pServerEntities);
  bool ApplyFullViewInPlace(const EntityWrapperList& pServerEntities);
  void ApplyFullViewRebuilding(const EntityWrapperList& pServerEntities);
  void CopyDataIntoAuxiliarDictionary();
  void RaiseFullViewEvents();
  // Runs one step, keeping the first failure for the end of the operation.
  template <class F>
  void Guard(F&& pStep) {
    try {
      pStep();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  void RethrowFailure();

  std::shared_ptr<MapEntityTable> mapEntityData;
  std::pmr::unsynchronized_pool_resource scratchPool;
  std::pmr::unordered_map<MapEntityId, MapEntityPtr, std::hash<MapEntityId>> auxiliarDict;
  std::pmr::unordered_map<MapEntityId, size_t, std::hash<MapEntityId>> auxiliarServerEntityDic;
  std::vector<IEntityDataWrapper*> auxiliarServerEntities;
  EntityList auxiliarList1;
  EntityList auxiliarList2;
  UpdatedList auxiliarUpdatedEntityList;
  // Scratch of the in-place full view.
  std::vector<size_t> viewPlaceOfSlot;  // table slot -> place in the view's records
  std::vector<size_t> viewSlots;        // view record -> table slot, or none
  std::vector<size_t> keptSlots;        // entity of the new table -> its old slot, or none
  EntityList removedScratch;
  std::exception_ptr failure;
};

}  // namespace vyk::quillon::map
