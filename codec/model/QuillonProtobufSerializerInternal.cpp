#include "codec/model/QuillonProtobufSerializerInternal.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/RecordCodec.h"
#include "codec/model/EntryPairs.h"
#include "codec/model/KnownTypeRows.h"
#include "codec/tables/SharedValueRecordDescriptors.h"

namespace vyk::quillon::serialization {

using vyk::codec::CodecError;
using vyk::codec::WireReader;
using vyk::codec::WireWriter;

namespace {

struct KeyCodec {
  std::any (*read)(std::any existing, WireReader& reader) = nullptr;
  void (*write)(const std::any& value, WireWriter& writer) = nullptr;
};

template <class T>
std::any ReadKey(std::any existing, WireReader& reader) {
  T value{};
  if (existing.has_value()) {
    T* given = std::any_cast<T>(&existing);
    if (given == nullptr) {
      throw CodecError(fmt::format("invalid cast: a value of another type was given to the reader of {}",
                                   vyk::codec::DescriptorOf<T>().name));
    }
    value = std::move(*given);
  }
  vyk::codec::ReadFields(vyk::codec::DescriptorOf<T>(), &value, reader);
  return std::any(std::move(value));
}

template <class T>
void WriteKey(const std::any& value, WireWriter& writer) {
  const T* record = std::any_cast<T>(&value);
  if (record == nullptr) {
    throw CodecError(value.has_value()
                         ? fmt::format("invalid cast: the writer of {} was given another type",
                                       vyk::codec::DescriptorOf<T>().name)
                         : fmt::format("null value given to the writer of {}",
                                       vyk::codec::DescriptorOf<T>().name));
  }
  vyk::codec::WriteFields(vyk::codec::DescriptorOf<T>(), record, writer);
}

// Map entries: the boxed value is the pair itself; field 1 replaces the key,
// field 2 replaces or fills the value, other fields are skipped.
template <class P>
std::any ReadPairKey(std::any existing, WireReader& reader) {
  P pair{};
  if (existing.has_value()) {
    P* given = std::any_cast<P>(&existing);
    if (given == nullptr) {
      throw CodecError("invalid cast: a value of another type was given to a map entry reader");
    }
    pair = std::move(*given);
  }
  while (!reader.AtEnd()) {
    const auto header = reader.ReadFieldHeader();
    if (header.number == 1) {
      vyk::codec::ValueCodec<typename P::first_type>::Read(pair.first, header.wire, reader, {1, 0});
    } else if (header.number == 2) {
      vyk::codec::ValueCodec<typename P::second_type>::Read(pair.second, header.wire, reader, {2, 0});
    } else {
      reader.SkipValue(header.wire);
    }
  }
  return std::any(std::move(pair));
}

template <class P>
void WritePairKey(const std::any& value, WireWriter& writer) {
  const P* pair = std::any_cast<P>(&value);
  if (pair == nullptr) {
    throw CodecError(value.has_value() ? "invalid cast: a map entry writer was given another type"
                                       : "null value given to a map entry writer");
  }
  vyk::codec::ValueCodec<typename P::first_type>::Write(1, pair->first, writer);
  vyk::codec::ValueCodec<typename P::second_type>::Write(2, pair->second, writer);
}

namespace sm = vyk::quillon::network::servermessages::protobuf;
namespace pd = vyk::quillon::network::playerdocument::protobuf;

// Key -> record type of every record whose field table is part of this build.
#define VYK_KEYED_RECORDS(X)                     \
  X(22, vyk::library::SerializablePoint2D)       \
  X(23, vyk::library::SerializableVector3)       \
  X(24, vyk::library::SerializableVector4)       \
  X(191, sm::kvs::Test)                          \
  X(193, sm::GeneralEntityData)                  \
  X(194, sm::AllianceDisplayData)                \
  X(195, sm::MapBaseEntityData)                  \
  X(196, sm::MarchingArmyEntityData)             \
  X(197, sm::ResourceEntityData)                 \
  X(198, sm::StationaryArmyEntityData)           \
  X(199, sm::RaiderCampEntityData)               \
  X(200, sm::RelicCityEntityData)                \
  X(201, sm::MapViewData)                        \
  X(202, pd::PlayerBaseDocumentDTOProto)         \
  X(203, pd::PlayerDocProfileSectionDTOProto)    \
  X(204, pd::PlayerDocLocationSectionDTOProto)   \
  X(205, pd::PlayerDocTechSectionDTOProto)       \
  X(206, pd::TechInstanceDTOProto)               \
  X(207, pd::PlayerDocBoostsSectionDTOProto)     \
  X(208, pd::BoostDataDTOProto)                  \
  X(209, pd::TemporaryBoostDataDTOProto)         \
  X(210, pd::PlayerDocMercenarySectionDTOProto)  \
  X(211, pd::MercenaryDTOProto)                  \
  X(212, pd::MercenarySkillDTOProto)             \
  X(213, pd::MercenaryGearRefDTOProto)           \
  X(214, pd::CoordDTOProto)                      \
  X(215, pd::IntelBookmarkDTOProto)              \
  X(216, pd::PlayerDocAllianceSectionDTOProto)   \
  X(217, pd::AllianceIdentificationDTOProto)     \
  X(218, pd::AllianceApplicationDTOProto)        \
  X(219, pd::AllianceInvitationDTOProto)         \
  X(220, pd::PlayerDocInventorySectionDTOProto)  \
  X(221, pd::EnergyChargeDTOProto)               \
  X(222, pd::StackedInventoryDTOProto)           \
  X(223, pd::InventoryItemDTOProto)              \
  X(224, pd::GearDTOProto)                       \
  X(225, pd::ProductionDataDTOProto)             \
  X(226, pd::GiftCooldownDTOProto)               \
  X(227, pd::PlayerDocGiftCoolDownSectionDTOProto) \
  X(228, pd::PlayerStoreSectionDTOProto)         \
  X(229, pd::StoreDataDTOProto)                  \
  X(230, pd::StoreDynamicInventoryDTOProto)      \
  X(231, pd::PlayerDocPayoutsSectionDTOProto)    \
  X(232, pd::PlayerDocManufacturingSectionDTOProto) \
  X(233, pd::ManufacturingDataDTOProto)          \
  X(234, pd::PlayerAchievementsSectionDTOProto)  \
  X(235, pd::PlayerOneTimeRewardsSectionDTOProto) \
  X(236, pd::PlayerDocArmySectionDTOProto)       \
  X(237, pd::RallyDTOProto)                      \
  X(238, pd::IdleMarchDTOProto)                  \
  X(239, pd::MarchDTOProto)                      \
  X(240, pd::MarchCoordDTOProto)                 \
  X(241, pd::MarchArmyDTOProto)                  \
  X(242, pd::AssignedMercenaryDTOProto)          \
  X(243, pd::SkillDTOProto)                      \
  X(244, pd::PlayerDocBuildingsSectionDTOProto)  \
  X(245, pd::BuildingInstanceDTOProto)           \
  X(246, pd::PlayerDocPowerSectionDTOProto)      \
  X(247, pd::ScheduleStorageDTOProto)            \
  X(248, pd::ScheduleDataDTOProto)               \
  X(249, pd::PlayerDocObjectivesSectionDTOProto) \
  X(250, pd::ObjectiveExpiryDTOProto)            \
  X(251, pd::ObjectiveProgressDTOProto)          \
  X(252, pd::PlayerGiftBarSectionDTOProto)       \
  X(253, pd::GiftBarDataDTOProto)                \
  X(254, pd::GiftBarRewardDTOProto)              \
  X(255, pd::PlayerTasksSectionDTOProto)         \
  X(256, pd::PlayerTaskDTOProto)                 \
  X(257, pd::InProgressTaskDTOProto)             \
  X(258, pd::ObtainableSetDTOProto)              \
  X(259, pd::ObtainableGearDTOProto)             \
  X(260, pd::ObtainableMercenaryDTOProto)        \
  X(261, pd::PlayerDocLeaderBoardSectionDTOProto) \
  X(262, pd::PlayerDocLeaderBoardDTOProto)       \
  X(263, pd::PlayerDocRealmLeaderBoardDTOProto)  \
  X(264, pd::PlayerDocVersionSectionDTOProto)    \
  X(265, pd::LogEntryDTOProto)                   \
  X(266, sm::RelicCityServerDataProto)           \
  X(267, sm::RelicCityIdProto)                   \
  X(268, sm::RelicCityServerCityDataProto)       \
  X(269, sm::RelicCityRewardProto)               \
  X(270, sm::RaiderProto)                        \
  X(271, sm::CoordProto)

#define VYK_KEYED_PAIRS(X)                 \
  X(277, entries::StringToStrings)         \
  X(279, entries::Int32ToString)           \
  X(286, entries::StringToStrings)         \
  X(288, entries::StringToInt32)           \
  X(290, entries::StringToString)          \
  X(305, entries::Int32ToInt32ToInt64Map)  \
  X(307, entries::Int32ToInt32s)           \
  X(308, entries::StringToStringListMap)   \
  X(332, entries::Int32ToInt32)            \
  X(341, entries::Int32ToFloats)           \
  X(345, entries::Int32ToInt64Map)         \
  X(347, entries::Int64ToInt64)

constexpr std::array<KeyCodec, QuillonProtobufSerializerInternal::kKeyCount> BuildCodecs() {
  std::array<KeyCodec, QuillonProtobufSerializerInternal::kKeyCount> codecs{};
#define VYK_KEY_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadKey<TYPE>, &WriteKey<TYPE>};
  VYK_KEYED_RECORDS(VYK_KEY_CODEC)
#undef VYK_KEY_CODEC
#define VYK_PAIR_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadPairKey<TYPE>, &WritePairKey<TYPE>};
  VYK_KEYED_PAIRS(VYK_PAIR_CODEC)
#undef VYK_PAIR_CODEC
  return codecs;
}

constexpr auto kCodecs = BuildCodecs();

// The codec name of key k (0..347): 0-19 the subtypes in filling order.
constexpr std::array<std::string_view, QuillonProtobufSerializerInternal::kKeyCount> BuildNames() {
  std::array<std::string_view, QuillonProtobufSerializerInternal::kKeyCount> names{};
  for (size_t i = 0; i < std::size(kKnownTypeRows); ++i) {
    names[i < 20 ? i : static_cast<size_t>(kKnownTypeRows[i].key)] = kKnownTypeRows[i].typeName;
  }
  return names;
}

constexpr auto kKeyNames = BuildNames();

const KeyCodec& CodecFor(int32_t key) {
  const KeyCodec& codec = kCodecs[static_cast<size_t>(key)];
  if (codec.read == nullptr) {
    if (key < 20) {
      throw CodecError(fmt::format("key {} ({}) is a subtype key, read and written through its "
                                   "family base",
                                   key, kKeyNames[static_cast<size_t>(key)]));
    }
    throw CodecError(fmt::format("key {} ({}) has no codec in this build", key,
                                 kKeyNames[static_cast<size_t>(key)]));
  }
  return codec;
}

}  // namespace

const std::unordered_map<std::string_view, int32_t>& QuillonProtobufSerializerInternal::KnownTypes() {
  static const std::unordered_map<std::string_view, int32_t> knownTypes = [] {
    std::unordered_map<std::string_view, int32_t> table;
    table.reserve(kKnownTypeCount);
    for (const KnownTypeRow& row : kKnownTypeRows) {
      table.emplace(row.typeName, row.key);
    }
    return table;
  }();
  return knownTypes;
}

int32_t QuillonProtobufSerializerInternal::GetKeyImpl(std::string_view typeName) {
  const auto& table = KnownTypes();
  const auto it = table.find(typeName);
  return it == table.end() ? -1 : it->second;
}

std::string_view QuillonProtobufSerializerInternal::TypeNameOfKey(int32_t key) noexcept {
  if (key < 0 || key >= kKeyCount) {
    return {};
  }
  return kKeyNames[static_cast<size_t>(key)];
}

bool QuillonProtobufSerializerInternal::HasCodec(int32_t key) noexcept {
  return key >= 0 && key < kKeyCount && kCodecs[static_cast<size_t>(key)].read != nullptr;
}

void QuillonProtobufSerializerInternal::Serialize(int32_t key, const std::any& value,
                                                  WireWriter& writer) {
  if (key < 0 || key >= kKeyCount) {
    return;
  }
  CodecFor(key).write(value, writer);
}

std::any QuillonProtobufSerializerInternal::Deserialize(int32_t key, std::any existing,
                                                        WireReader& reader) {
  if (key < 0 || key >= kKeyCount) {
    return {};
  }
  return CodecFor(key).read(std::move(existing), reader);
}

}  // namespace vyk::quillon::serialization
