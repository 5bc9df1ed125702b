#pragma once
// PlayerDocumentProtobufDataExtensions: pure converters from records of the decoded player
// document to the game's own model records. Every converter builds new objects, leaves its
// input untouched and keeps no state.
//
//   ToBoostData            id = the low 32 bits of the 64-bit id, read as signed
//   ToGearInstance(List)   unique id, gear id, experience, owner (0 unassigned), level
//   ToObtainable(List)     Type = mainType, SubType = subType, Amount = quantity
//   ToManufacturingServerData(List)
//                          the remaining time as a RelativeTime, the start time as timer id,
//                          an absent obtainable as a zero one, the premium cost as a list
//   ToPoint2D, ToObjectiveTrackingData(List) (NumCompleted stays 0), ToBuildingInstanceData
//   ToObtainableTable      main type -> sub type -> total quantity (plain 64-bit sums)

#include <cstdint>
#include <map>
#include <vector>

#include "core/Point2D.h"
#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "net/messages/ProductionMessages.h"
#include "net/messages/TasksMessages.h"
#include "player/GearInstanceData.h"

namespace vyk::quillon {

struct PlayerDocumentProtobufDataExtensions {
  using BoostDataDTOProto = network::playerdocument::protobuf::BoostDataDTOProto;
  using GearDTOProto = network::playerdocument::protobuf::GearDTOProto;
  using InventoryItemDTOProto = network::playerdocument::protobuf::InventoryItemDTOProto;
  using ManufacturingDataDTOProto = network::playerdocument::protobuf::ManufacturingDataDTOProto;
  using CoordDTOProto = network::playerdocument::protobuf::CoordDTOProto;
  using ObjectiveProgressDTOProto = network::playerdocument::protobuf::ObjectiveProgressDTOProto;
  using BuildingInstanceDTOProto = network::playerdocument::protobuf::BuildingInstanceDTOProto;
  using ManufacturingServerData = network::servermessages::ManufacturingServerData;
  using ObjectiveTrackingData = network::servermessages::ObjectiveTrackingData;
  using BuildingDocData = network::servermessages::PlayerDocBuildingsSection::BuildingDocData;
  using ObtainableTable = std::map<int32_t, std::map<int32_t, int64_t>>;

  static data::Boost ToBoostData(const BoostDataDTOProto& pBoost);
  static GearInstanceData ToGearInstance(const GearDTOProto& pGear);
  static std::vector<GearInstanceData> ToGearInstanceList(const std::vector<GearDTOProto>& pGear);
  static data::Obtainable ToObtainable(const InventoryItemDTOProto& pItem);
  static std::vector<data::Obtainable> ToObtainableList(const std::vector<InventoryItemDTOProto>& pItems);
  static ManufacturingServerData ToManufacturingServerData(const ManufacturingDataDTOProto& pData);
  static std::vector<ManufacturingServerData> ToManufacturingServerDataList(const std::vector<ManufacturingDataDTOProto>& pData);
  static library::Point2D ToPoint2D(const CoordDTOProto& pCoord);
  static ObjectiveTrackingData ToObjectiveTrackingData(const ObjectiveProgressDTOProto& pProgress);
  static std::vector<ObjectiveTrackingData> ToObjectiveTrackingDataList(const std::vector<ObjectiveProgressDTOProto>& pProgress);
  static BuildingDocData ToBuildingInstanceData(const BuildingInstanceDTOProto& pBuilding);
  static ObtainableTable ToObtainableTable(const std::vector<InventoryItemDTOProto>& pItems);
};

}  // namespace vyk::quillon
