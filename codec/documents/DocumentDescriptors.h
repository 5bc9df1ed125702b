/*
 * Keeps one list of record types and expands it into declarations, so that code including this
 * header can ask for the descriptor of a listed record by type alone. The list is a macro taking
 * another macro, X, which it applies to each entry with the full type and a short name. It stays
 * defined after this header, so an includer can expand it again with an X of its own, while the
 * macro that writes the declarations is removed after use. The types are written from the global
 * namespace, so the list expands the same way inside any namespace.
 */
#pragma once
// The field tables of the three binary server documents (map view, player
// document, relic cities) and of the key-value storage records: one
// DescriptorOf<R>() specialisation per record, defined next to its table in
// MapViewDescriptors.cpp, PlayerDocumentDescriptors.cpp,
// PlayerDocumentSectionDescriptors.cpp and RelicCityDescriptors.cpp.
//
// Every document record keeps its unknown fields; the key-value storage
// records skip them.

#include "codec/engine/RecordDescriptor.h"
#include "codec/records/KeyValueStorageRecords.h"
#include "codec/records/LogEntryDTOProto.h"
#include "codec/records/MapViewData.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"
#include "codec/records/RelicCityServerDataProto.h"
#include "codec/records/ScheduleStorageDTOProto.h"

// Applies X(namespace-qualified type, codec name) to every record with a field table here.
#define VYK_DOCUMENT_RECORDS(X)                                                               \
  X(::vyk::quillon::network::servermessages::protobuf::GeneralEntityData, GeneralEntityData)   \
  X(::vyk::quillon::network::servermessages::protobuf::AllianceDisplayData, AllianceDisplayData) \
  X(::vyk::quillon::network::servermessages::protobuf::MapBaseEntityData, MapBaseEntityData)   \
  X(::vyk::quillon::network::servermessages::protobuf::MarchingArmyEntityData,                 \
    MarchingArmyEntityData)                                                                    \
  X(::vyk::quillon::network::servermessages::protobuf::ResourceEntityData, ResourceEntityData) \
  X(::vyk::quillon::network::servermessages::protobuf::StationaryArmyEntityData,               \
    StationaryArmyEntityData)                                                                  \
  X(::vyk::quillon::network::servermessages::protobuf::RaiderCampEntityData, RaiderCampEntityData) \
  X(::vyk::quillon::network::servermessages::protobuf::RelicCityEntityData, RelicCityEntityData) \
  X(::vyk::quillon::network::servermessages::protobuf::MapViewData, MapViewData)               \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto,             \
    PlayerBaseDocumentDTOProto)                                                                \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocProfileSectionDTOProto,        \
    PlayerDocProfileSectionDTOProto)                                                           \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocLocationSectionDTOProto,       \
    PlayerDocLocationSectionDTOProto)                                                          \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocTechSectionDTOProto,           \
    PlayerDocTechSectionDTOProto)                                                              \
  X(::vyk::quillon::network::playerdocument::protobuf::TechInstanceDTOProto, TechInstanceDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocBoostsSectionDTOProto,         \
    PlayerDocBoostsSectionDTOProto)                                                            \
  X(::vyk::quillon::network::playerdocument::protobuf::BoostDataDTOProto, BoostDataDTOProto)   \
  X(::vyk::quillon::network::playerdocument::protobuf::TemporaryBoostDataDTOProto,             \
    TemporaryBoostDataDTOProto)                                                                \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocInventorySectionDTOProto,      \
    PlayerDocInventorySectionDTOProto)                                                         \
  X(::vyk::quillon::network::playerdocument::protobuf::EnergyChargeDTOProto, EnergyChargeDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::StackedInventoryDTOProto,               \
    StackedInventoryDTOProto)                                                                  \
  X(::vyk::quillon::network::playerdocument::protobuf::InventoryItemDTOProto, InventoryItemDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::GearDTOProto, GearDTOProto)             \
  X(::vyk::quillon::network::playerdocument::protobuf::ProductionDataDTOProto,                 \
    ProductionDataDTOProto)                                                                    \
  X(::vyk::quillon::network::playerdocument::protobuf::GiftCooldownDTOProto, GiftCooldownDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocGiftCoolDownSectionDTOProto,   \
    PlayerDocGiftCoolDownSectionDTOProto)                                                      \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerStoreSectionDTOProto,             \
    PlayerStoreSectionDTOProto)                                                                \
  X(::vyk::quillon::network::playerdocument::protobuf::StoreDataDTOProto, StoreDataDTOProto)   \
  X(::vyk::quillon::network::playerdocument::protobuf::StoreDynamicInventoryDTOProto,          \
    StoreDynamicInventoryDTOProto)                                                             \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocPayoutsSectionDTOProto,        \
    PlayerDocPayoutsSectionDTOProto)                                                           \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocManufacturingSectionDTOProto,  \
    PlayerDocManufacturingSectionDTOProto)                                                     \
  X(::vyk::quillon::network::playerdocument::protobuf::ManufacturingDataDTOProto,              \
    ManufacturingDataDTOProto)                                                                 \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocBuildingsSectionDTOProto,      \
    PlayerDocBuildingsSectionDTOProto)                                                         \
  X(::vyk::quillon::network::playerdocument::protobuf::BuildingInstanceDTOProto,               \
    BuildingInstanceDTOProto)                                                                  \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocPowerSectionDTOProto,          \
    PlayerDocPowerSectionDTOProto)                                                             \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocMercenarySectionDTOProto, PlayerDocMercenarySectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MercenaryDTOProto, MercenaryDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MercenarySkillDTOProto, MercenarySkillDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MercenaryGearRefDTOProto, MercenaryGearRefDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::CoordDTOProto, CoordDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::IntelBookmarkDTOProto, IntelBookmarkDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocAllianceSectionDTOProto, PlayerDocAllianceSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::AllianceIdentificationDTOProto, AllianceIdentificationDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::AllianceApplicationDTOProto, AllianceApplicationDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::AllianceInvitationDTOProto, AllianceInvitationDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerAchievementsSectionDTOProto, PlayerAchievementsSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerOneTimeRewardsSectionDTOProto, PlayerOneTimeRewardsSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocArmySectionDTOProto, PlayerDocArmySectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::RallyDTOProto, RallyDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::IdleMarchDTOProto, IdleMarchDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MarchDTOProto, MarchDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MarchCoordDTOProto, MarchCoordDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::MarchArmyDTOProto, MarchArmyDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::AssignedMercenaryDTOProto, AssignedMercenaryDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::SkillDTOProto, SkillDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ScheduleStorageDTOProto, ScheduleStorageDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ScheduleDataDTOProto, ScheduleDataDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocObjectivesSectionDTOProto, PlayerDocObjectivesSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ObjectiveExpiryDTOProto, ObjectiveExpiryDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ObjectiveProgressDTOProto, ObjectiveProgressDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerGiftBarSectionDTOProto, PlayerGiftBarSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::GiftBarDataDTOProto, GiftBarDataDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::GiftBarRewardDTOProto, GiftBarRewardDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerTasksSectionDTOProto, PlayerTasksSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerTaskDTOProto, PlayerTaskDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::InProgressTaskDTOProto, InProgressTaskDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ObtainableSetDTOProto, ObtainableSetDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ObtainableGearDTOProto, ObtainableGearDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::ObtainableMercenaryDTOProto, ObtainableMercenaryDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocLeaderBoardSectionDTOProto, PlayerDocLeaderBoardSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocLeaderBoardDTOProto, PlayerDocLeaderBoardDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocRealmLeaderBoardDTOProto, PlayerDocRealmLeaderBoardDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::PlayerDocVersionSectionDTOProto, PlayerDocVersionSectionDTOProto) \
  X(::vyk::quillon::network::playerdocument::protobuf::LogEntryDTOProto, LogEntryDTOProto)     \
  X(::vyk::quillon::network::servermessages::protobuf::RelicCityServerDataProto,               \
    RelicCityServerDataProto)                                                                  \
  X(::vyk::quillon::network::servermessages::protobuf::RelicCityIdProto, RelicCityIdProto)     \
  X(::vyk::quillon::network::servermessages::protobuf::RelicCityServerCityDataProto,           \
    RelicCityServerCityDataProto)                                                              \
  X(::vyk::quillon::network::servermessages::protobuf::RelicCityRewardProto, RelicCityRewardProto) \
  X(::vyk::quillon::network::servermessages::protobuf::RaiderProto, RaiderProto)               \
  X(::vyk::quillon::network::servermessages::protobuf::CoordProto, CoordProto)                 \
  X(::vyk::quillon::network::servermessages::protobuf::kvs::Test, Test)

namespace vyk::codec {

// Writes the declaration of one explicit specialisation. C++ requires that declaration to be seen
// before any use that would otherwise instantiate the primary template, which is why code that
// asks for a listed record's descriptor needs this header first. NAME is not used here but has to
// be accepted, since the list passes two arguments to X. The semicolon belongs to the macro
// because the list puts no separator between its entries.
#define VYK_DECLARE_DESCRIPTOR(TYPE, NAME) \
  template <>                              \
  const RecordDescriptor& DescriptorOf<TYPE>();
// The first entry, for example, becomes a declaration of DescriptorOf for GeneralEntityData that
// returns a const RecordDescriptor reference. The expansion has to stay inside vyk::codec, where
// the names DescriptorOf and RecordDescriptor are found without qualification. Only declarations
// arise here: a listed record that is used but has no definition compiles and then fails at link
// time. A new record therefore needs its field table, its definition and its entry in the list.
// The order of the entries has no effect on these declarations.
VYK_DOCUMENT_RECORDS(VYK_DECLARE_DESCRIPTOR)
#undef VYK_DECLARE_DESCRIPTOR

}  // namespace vyk::codec
