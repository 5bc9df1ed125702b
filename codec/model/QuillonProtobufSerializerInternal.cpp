/*
 * Turns a numeric type key into an encode or decode call on a value boxed in std::any. BuildCodecs
 * expands the key lists into kCodecs, a compile-time array with a reader and a writer pointer per
 * key, filled from a few templates plus hand-written functions for keys 21 and 192. Serialize and
 * Deserialize check the key's range, CodecFor fetches the slot, and the function found there
 * unboxes the value, checks its type and runs the field engine. Names take a separate path:
 * GetKeyImpl searches the hash table of KnownTypes, while TypeNameOfKey indexes kKeyNames. Both
 * arrays are constants and the hash table is filled once on first use, so look-ups need no lock.
 */
#include "codec/model/QuillonProtobufSerializerInternal.h"

#include <array>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>

#include <fmt/format.h>

#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/RecordCodec.h"
#include "codec/model/EntryPairs.h"
#include "codec/model/KeyListsA.h"
#include "codec/model/KeyListsB.h"
#include "codec/model/KeyListsC.h"
#include "codec/model/KnownTypeRows.h"
#include "codec/model/TableEntryPairs.h"
#include "codec/tables/SharedValueRecordDescriptors.h"
#include "codec/tables/TableDescriptors.h"
#include "codec/records/KeyValueStorageRecords.h"

namespace vyk::quillon::serialization {

using vyk::codec::CodecError;
using vyk::codec::WireReader;
using vyk::codec::WireWriter;

namespace {

// One slot of the dispatch table. The two pointers are set together, and a null `read` marks a key
// without a codec; CodecFor and HasCodec test only that pointer, so a slot must not be given a
// writer alone.
struct KeyCodec {
  // `existing` is taken by value so that a reader can move the record out of the box instead of
  // copying it. An empty box asks for a new value.
  std::any (*read)(std::any existing, WireReader& reader) = nullptr;
  void (*write)(const std::any& value, WireWriter& writer) = nullptr;
};

// Reader for plain records. Decoding works on a local T that starts either default-constructed or
// as the given record, so T needs a default constructor; that is why BountySaveData has a reader
// of its own.
template <class T>
std::any ReadKey(std::any existing, WireReader& reader) {
  T value{};
  if (existing.has_value()) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing
    // std::bad_any_cast, so callers see a CodecError here as they do for other failures. The match
    // is on the exact type: a box holding a derived class or a convertible type does not pass.
    T* given = std::any_cast<T>(&existing);
    if (given == nullptr) {
      throw CodecError(fmt::format("invalid cast: a value of another type was given to the reader of {}",
                                   vyk::codec::DescriptorOf<T>().name));
    }
    // The given record becomes the starting state, and ReadFields works on top of it rather than
    // on a fresh T. The move leaves the box with a moved-from record, which is harmless because
    // the box is this function's own parameter.
    value = std::move(*given);
  }
  vyk::codec::ReadFields(vyk::codec::DescriptorOf<T>(), &value, reader);
  return std::any(std::move(value));
}

// Writer for plain records. It borrows the record inside the box through a pointer, so nothing is
// copied, and it settles all type questions before the first write.
template <class T>
void WriteKey(const std::any& value, WireWriter& writer) {
  const T* record = std::any_cast<T>(&value);
  // A null pointer has two causes, which has_value() tells apart. For key 25, an empty box gives
  // "null value given to the writer of ...", while a box holding an int gives "invalid cast: ...".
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
  // Value-initialised, so an integer key starts at 0 and not at an indeterminate number. An entry
  // whose data lacks field 1 therefore still has a defined key.
  P pair{};
  if (existing.has_value()) {
    P* given = std::any_cast<P>(&existing);
    if (given == nullptr) {
      throw CodecError("invalid cast: a value of another type was given to a map entry reader");
    }
    pair = std::move(*given);
  }
  // Runs until the reader is exhausted, so the reader must be bounded to this one entry; bytes of
  // a following message would be taken for more fields. For Int32ToInt32, field 1 = 5 and field 2
  // = 7 give the pair (5, 7), in whichever order the two fields arrive.
  while (!reader.AtEnd()) {
    const auto header = reader.ReadFieldHeader();
    if (header.number == 1) {
      vyk::codec::ValueCodec<typename P::first_type>::Read(pair.first, header.wire, reader, {1, 0});
    } else if (header.number == 2) {
      // Each occurrence of field 2 is read into the same pair.second. Collections depend on this:
      // a list of three elements arrives as three separate fields 2, not as one.
      vyk::codec::ValueCodec<typename P::second_type>::Read(pair.second, header.wire, reader, {2, 0});
    } else {
      // The unknown value must still be consumed, by its wire type. Otherwise the next
      // ReadFieldHeader would start in the middle of it and misread its bytes as a header.
      reader.SkipValue(header.wire);
    }
  }
  return std::any(std::move(pair));
}

// Writes a map entry as two numbered fields. The numbers 1 and 2 must match those tested in
// ReadPairKey; the order of the two calls matters less, since that reader selects by number.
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

// Family bases travel boxed as std::shared_ptr<Base> (a subtype value upcast
// to it); the base's reader returns the subtype the data names.
template <class Base>
std::any ReadFamilyKey(std::any existing, WireReader& reader) {
  // Starts as a null pointer, because the base alone does not tell which subtype to create. That
  // choice is left to ReadBody, which receives the pointer by reference and can fill or replace
  // it.
  std::shared_ptr<Base> value;
  if (existing.has_value()) {
    // The box must hold exactly std::shared_ptr<Base>. A std::shared_ptr to a subtype is a
    // different type to std::any and fails here, so callers convert to the base pointer before
    // boxing.
    auto* given = std::any_cast<std::shared_ptr<Base>>(&existing);
    if (given == nullptr) {
      throw CodecError(fmt::format("invalid cast: a value of another type was given to the reader of {}",
                                   vyk::codec::FamilyOf<Base>().name));
    }
    value = std::move(*given);
  }
  vyk::codec::ValueCodec<std::shared_ptr<Base>>::ReadBody(value, reader);
  return std::any(std::move(value));
}

// Writer for family bases. It hands WriteBody a reference to the base, so the pointer has to be
// non-null by then.
template <class Base>
void WriteFamilyKey(const std::any& value, WireWriter& writer) {
  const auto* record = std::any_cast<std::shared_ptr<Base>>(&value);
  // Three inputs end here. An empty box and a box holding a null std::shared_ptr<Base> both report
  // a null value; only a filled box of another type reports an invalid cast. Testing `record`
  // first keeps `*record` from dereferencing a null pointer.
  if (record == nullptr || !*record) {
    throw CodecError(record == nullptr && value.has_value()
                         ? fmt::format("invalid cast: the writer of {} was given another type",
                                       vyk::codec::FamilyOf<Base>().name)
                         : fmt::format("null value given to the writer of {}",
                                       vyk::codec::FamilyOf<Base>().name));
  }
  vyk::codec::ValueCodec<std::shared_ptr<Base>>::WriteBody(**record, writer);
}

// BountySaveData cannot be created by the codec (it has no parameterless
// constructor): its reader only fills an instance it is given.
std::any ReadBountyKey(std::any existing, WireReader& reader) {
  using vyk::quillon::data::BountySaveData;
  // Null after this line means either an empty box or a wrong type. The next two checks separate
  // them: a filled box is a cast error, an empty one means there is no instance to fill.
  auto* given = existing.has_value() ? std::any_cast<BountySaveData>(&existing) : nullptr;
  if (existing.has_value() && given == nullptr) {
    throw CodecError("invalid cast: a value of another type was given to the reader of BountySaveData");
  }
  if (given == nullptr) {
    throw CodecError("cannot create a BountySaveData");
  }
  // Copy construction is how this function obtains a second BountySaveData without a default
  // constructor. Decoding goes into the copy, and the copy is what gets returned.
  BountySaveData value = *given;
  vyk::codec::ReadFields(vyk::codec::DescriptorOf<BountySaveData>(), &value, reader);
  return std::any(value);
}

// Family subtypes (keys 0 to 19) travel boxed as std::shared_ptr<Sub>; their pairs write and
// read only the subtype's own message, the content of the family's subtype field.
template <class Sub>
std::any ReadSubtypeKey(std::any existing, WireReader& reader) {
  std::shared_ptr<Sub> value;
  if (existing.has_value()) {
    auto* given = std::any_cast<std::shared_ptr<Sub>>(&existing);
    if (given == nullptr) {
      throw CodecError(fmt::format("invalid cast: a value of another type was given to the reader of {}",
                                   vyk::codec::DescriptorOf<Sub>().name));
    }
    // Copies the pointer, not the record. A caller that kept its own shared_ptr to the object will
    // see it change during decoding, and fields already read stay changed if a later one throws.
    // ReadKey differs, as it works on a local record.
    value = *given;
  }
  // Covers both an empty box and a box holding a null pointer, so ReadFields always receives a
  // real object.
  if (!value) value = std::make_shared<Sub>();
  vyk::codec::ReadFields(vyk::codec::DescriptorOf<Sub>(), value.get(), reader);
  return std::any(std::move(value));
}

// Writer for family subtypes. Unlike WriteFamilyKey it takes a pointer to the subtype itself and
// goes straight to the field table of Sub, without the family's WriteBody.
template <class Sub>
void WriteSubtypeKey(const std::any& value, WireWriter& writer) {
  const auto* record = std::any_cast<std::shared_ptr<Sub>>(&value);
  if (record == nullptr || !*record) {
    throw CodecError(record == nullptr && value.has_value()
                         ? fmt::format("invalid cast: the writer of {} was given another type",
                                       vyk::codec::DescriptorOf<Sub>().name)
                         : fmt::format("null value given to the writer of {}", vyk::codec::DescriptorOf<Sub>().name));
  }
  // typeid of a dereferenced polymorphic object gives its run-time class, so this catches an
  // instance of a class derived from Sub behind a shared_ptr<Sub>. WriteFields knows only the
  // fields of Sub and would leave out the rest. The null check above must come first, as typeid on
  // a null dereference throws std::bad_typeid.
  if (typeid(**record) != typeid(Sub)) {
    throw CodecError(fmt::format("unexpected subtype: the writer of {} writes that class only",
                                 vyk::codec::DescriptorOf<Sub>().name));
  }
  vyk::codec::WriteFields(vyk::codec::DescriptorOf<Sub>(), record->get(), writer);
}

// JsonDataStorage (192) is abstract: nothing is ever exactly of its class, so its writer
// always fails; its reader only fills a record it is given (boxed as
// std::shared_ptr<JsonDataStorage>), reading field 1 into json and skipping the rest.
using JsonDataStorage = vyk::quillon::network::servermessages::protobuf::kvs::JsonDataStorage;

std::any ReadJsonDataStorageKey(std::any existing, WireReader& reader) {
  auto* given = existing.has_value() ? std::any_cast<std::shared_ptr<JsonDataStorage>>(&existing) : nullptr;
  if (existing.has_value() && given == nullptr) {
    throw CodecError("invalid cast: a value of another type was given to the reader of JsonDataStorage");
  }
  // An empty box and a boxed null pointer are treated alike: an abstract class leaves nothing to
  // construct in their place, whereas ReadSubtypeKey would create a new object.
  if (given == nullptr || !*given) throw CodecError("cannot create a JsonDataStorage");
  // Shares ownership with the caller's pointer, so json is changed in the caller's own record and
  // the returned box points to that same record.
  std::shared_ptr<JsonDataStorage> record = *given;
  while (!reader.AtEnd()) {
    const auto header = reader.ReadFieldHeader();
    if (header.number == 1) {
      vyk::codec::ValueCodec<std::optional<std::string>>::Read(record->json, header.wire, reader, {1, 0});
    } else {
      reader.SkipValue(header.wire);
    }
  }
  return std::any(std::move(record));
}

// Exists so that slot 192 has both pointers set and Serialize can call it like any other writer.
// An empty box gets the null message; any filled box, whatever it holds, gets the subtype message.
// The writer parameter is unnamed because nothing is written.
void WriteJsonDataStorageKey(const std::any& value, WireWriter&) {
  if (!value.has_value()) throw CodecError("null value given to the writer of JsonDataStorage");
  throw CodecError("unexpected subtype: JsonDataStorage cannot be written through its own writer");
}

// Enumerations: field 1 holds the number; a boxed enumeration of the key's
// type or a boxed int32 is accepted as the existing or the written value.
template <class E>
int32_t EnumNumber(const std::any& value, bool writing) {
  // The enumeration type is tried first, then int32_t. std::any does no conversions, so a boxed
  // int64_t or a different enumeration matches neither and falls through to the throw.
  if (const E* e = std::any_cast<E>(&value)) return static_cast<int32_t>(*e);
  if (const int32_t* n = std::any_cast<int32_t>(&value)) return *n;
  // `writing` only selects the message. An empty box counts as null when writing; ReadEnumKey
  // never passes an empty box, so on reading the cast message is the one that applies.
  throw CodecError(!value.has_value() && writing
                       ? fmt::format("null value given to the writer of {}",
                                     vyk::codec::EnumRule<E>::kName)
                       : fmt::format("invalid cast: {} takes a 32-bit enumeration or integer",
                                     vyk::codec::EnumRule<E>::kName));
}

// Reader for enumerations. The result comes from the data alone: an existing value is checked for
// type and then dropped, unlike in the record readers, which build on it.
template <class E>
std::any ReadEnumKey(std::any existing, WireReader& reader) {
  if (existing.has_value()) {
    (void)EnumNumber<E>(existing, false);  // checked, never used
  }
  // Also the result for a body without field 1. An empty body is thus read as number 0, and fails
  // below if the enumeration does not accept 0.
  int32_t number = 0;
  while (!reader.AtEnd()) {
    const auto header = reader.ReadFieldHeader();
    if (header.number == 1) {
      vyk::codec::ValueCodec<int32_t>::Read(number, header.wire, reader, {1, 0});
    } else {
      reader.SkipValue(header.wire);
    }
  }
  // Tested after the loop, on the final number, so the absent-field case is covered too and no
  // unaccepted number reaches the static_cast. The last argument is false here and true in
  // WriteEnumKey, marking reading and writing.
  if (!vyk::codec::EnumRule<E>::Accepts(number)) {
    vyk::codec::detail::ThrowBadEnum(vyk::codec::EnumRule<E>::kName, number, false);
  }
  return std::any(static_cast<E>(number));
}

template <class E>
void WriteEnumKey(const std::any& value, WireWriter& writer) {
  const int32_t number = EnumNumber<E>(value, true);
  // A boxed int32 can hold a number outside the enumeration, and so can an enum object made by a
  // cast. Checking before WriteInt32 keeps such a number out of the output.
  if (!vyk::codec::EnumRule<E>::Accepts(number)) {
    vyk::codec::detail::ThrowBadEnum(vyk::codec::EnumRule<E>::kName, number, true);
  }
  writer.WriteInt32(1, number);
}

namespace gd = vyk::quillon::data;
namespace sm = vyk::quillon::network::servermessages::protobuf;
namespace pd = vyk::quillon::network::playerdocument::protobuf;

// Key -> record type of every record whose field table is part of this build.
#define VYK_KEYED_RECORDS(X)                     \
  X(20, gd::AssetBundleNameMapping)              \
  X(22, vyk::library::SerializablePoint2D)       \
  X(23, vyk::library::SerializableVector3)       \
  X(24, vyk::library::SerializableVector4)       \
  X(25, gd::ResourceAmount)                      \
  X(26, gd::Obtainable)                          \
  X(27, gd::RelativeObtainable)                  \
  X(28, gd::BoostableObtainable)                 \
  X(29, gd::AchievementGameDataStorage)          \
  X(30, gd::AchievementData)                     \
  X(31, gd::AllianceBannerData)                  \
  X(32, gd::RankNameStyleData)                   \
  X(33, gd::AllianceVariable)                    \
  X(34, gd::AllianceResearch)                    \
  X(35, gd::AllianceResearchCostTarget)          \
  X(36, gd::AllianceResearchLevelData)           \
  X(37, gd::AllianceResearchCost)                \
  X(38, gd::AllianceRequestBucket)               \
  X(39, gd::AllianceRequest)                     \
  X(40, gd::AllianceGameDataStorage)             \
  X(41, gd::BattleGameDataStorage)               \
  X(42, gd::TempBoostData)                       \
  X(44, gd::Boost)                               \
  X(45, gd::BuildingData)                        \
  X(46, gd::BuildingLevelData)                   \
  X(47, gd::UpgradeRequirement)                  \
  X(48, gd::BuildingUpgradeRequirement)          \
  X(49, gd::BuildingDataStorage)                 \
  X(77, gd::DisplayPackageData)                  \
  X(78, gd::DisplayPackageDataStorage)           \
  X(81, gd::FXData)                              \
  X(82, gd::FXLoadoutData)                       \
  X(85, gd::GameText::GameTextDataStorage)       \
  X(86, gd::GameText::TextData)                  \
  X(87, gd::GameText::LanguageData)              \
  X(88, gd::PlayerVariable)                      \
  X(89, gd::GameVariablesDataStorage)            \
  X(95, gd::requirement::Resource)               \
  X(96, gd::requirement::Building)               \
  X(97, gd::requirement::Technology)             \
  X(102, gd::TOLVData)                           \
  X(103, gd::GlobalTypeGameDataStorage)          \
  X(104, gd::IndependentMenuGameDataStorage)     \
  X(106, gd::ItemGameDataStorage)                \
  X(120, gd::MapTileGameDataStorage)             \
  X(127, gd::MercenaryData)                      \
  X(128, gd::MercenaryAcquisitionData)           \
  X(129, gd::MercenaryGearSlotData)              \
  X(130, gd::MercenarySkillData)                 \
  X(131, gd::MercenaryLevelData)                 \
  X(132, gd::MercenaryPartyData)                 \
  X(133, gd::MercenaryPartyMemberData)           \
  X(134, gd::MercenariesData)                    \
  X(146, gd::ProjectileData)                     \
  X(156, gd::SkillData)                          \
  X(157, gd::EffectData)                         \
  X(158, gd::SkillEffectStackData)               \
  X(160, gd::SkillTargetData)                    \
  X(161, gd::SkillDataRoot)                      \
  X(50, gd::BundleGameDataStorage)               \
  X(51, gd::BundleDisplayConditionData)          \
  X(52, gd::RuleConditionData)                   \
  X(53, gd::BundleRuleData)                      \
  X(54, gd::BundleItemData)                      \
  X(55, gd::BundleDefinitionData)                \
  X(56, gd::BundleGoldStreakData)                \
  X(57, gd::BundleTierPriceData)                 \
  X(98, gd::GiftBarGameDataStorage)              \
  X(99, gd::GiftBarData)                         \
  X(100, gd::GiftBarRewardData)                  \
  X(101, gd::GiftBarObjectiveData)               \
  X(58, gd::CalendarGameDataStorage)             \
  X(59, gd::CalendarData)                        \
  X(60, gd::CodexGameDataStorage)                \
  X(61, gd::CodexEntryData)                      \
  X(62, gd::CommanderAppearanceData)             \
  X(63, gd::CommanderData)                       \
  X(64, gd::CommanderGameDataStorage)            \
  X(65, gd::ConditionData)                       \
  X(66, gd::Condition)                           \
  X(67, gd::ConditionDataStorage)                \
  X(68, gd::CostsGenericGameDataStorage)         \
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
  X(271, sm::CoordProto) \
  VYK_KEYED_RECORDS_A(X) \
  VYK_KEYED_RECORDS_B(X) \
  VYK_KEYED_RECORDS_C(X)

// Key -> map entry type. Several keys may share one pair type: 277 and 286 are both
// StringToStrings, so their slots point to the same two functions. Row order has no effect, since
// every row assigns by its own key.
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
  X(347, entries::Int64ToInt64)            \
  X(278, entries::Int32ToAchievement)      \
  X(280, entries::Int32ToResearchLevel)    \
  X(281, entries::StringToAllianceVariable) \
  X(282, entries::Int32ToResearch)         \
  X(283, entries::Int32ToResearchCostMap)  \
  X(284, entries::Int32ToRequestBucket)    \
  X(285, entries::Int32ToObtainablesMap)   \
  X(287, entries::Int32ToBuildingLevel)    \
  X(289, entries::StringToObtainables)     \
  X(296, entries::Int32ToDisplayPackageMap) \
  X(297, entries::Int32ToDisplayPackage)   \
  X(298, entries::Int32ToDisplayPackages)  \
  X(302, entries::StringToText)            \
  X(303, entries::StringToPlayerVariable)  \
  X(306, entries::StringToSkillScale)      \
  X(322, entries::Int32ToMercenaryLevelMap) \
  X(323, entries::StringToMercenaryParty)  \
  X(333, entries::Int32ToSkill)            \
  X(334, entries::StringToEffect)          \
  X(335, entries::StringToSkillAction)     \
  X(336, entries::StringToSkillModifier)   \
  X(337, entries::StringToObtainablesMap)  \
  X(342, entries::Int32ToResearchCost)     \
  X(343, entries::Int32ToObtainables)      \
  X(346, entries::Int32ToMercenaryLevel)   \
  X(330, entries::StringToBoosts)          \
  X(293, entries::Int32ToCodexEntries)     \
  X(294, entries::StringToConditionData) \
  VYK_KEYED_PAIRS_A(X) \
  VYK_KEYED_PAIRS_B(X) \
  VYK_KEYED_PAIRS_C(X)

// Key -> family base, enumeration.
#define VYK_KEYED_FAMILIES(X)       \
  X(43, gd::BoostableNumber)        \
  X(105, gd::PlayerItemData)        \
  X(119, gd::TileDataBase)          \
  X(159, gd::SkillScaleData) \
  VYK_KEYED_FAMILIES_A(X) \
  VYK_KEYED_FAMILIES_B(X) \
  VYK_KEYED_FAMILIES_C(X)

// Key -> enumeration type. A type listed here needs an EnumRule with kName and Accepts, because
// ReadEnumKey and WriteEnumKey use both.
#define VYK_KEYED_ENUMS(X)                                  \
  X(169, gd::StaticTerrainData::StaticTerrainType)          \
  X(171, gd::StoreCategory)                                 \
  X(187, gd::UnitCategory)                                  \
  X(188, gd::UnitRole)                                      \
  X(291, gd::FrequencyType)                                 \
  X(292, gd::RuleConditionType)                             \
  X(301, gd::GachaModifierType)                             \
  X(309, gd::ItemValueType) \
  VYK_KEYED_ENUMS_A(X) \
  VYK_KEYED_ENUMS_B(X) \
  VYK_KEYED_ENUMS_C(X)

// Expands each list with a macro that turns a row into one assignment: X(25, gd::ResourceAmount)
// becomes codecs[25] = KeyCodec{&ReadKey<gd::ResourceAmount>, &WriteKey<gd::ResourceAmount>}. If a
// key appears twice, the later assignment replaces the earlier one without a diagnostic, so keys
// must be unique across all the lists.
constexpr std::array<KeyCodec, QuillonProtobufSerializerInternal::kKeyCount> BuildCodecs() {
  // The braces leave both pointers of every slot null. Keys that no list mentions keep that state
  // and are later reported as having no codec.
  std::array<KeyCodec, QuillonProtobufSerializerInternal::kKeyCount> codecs{};
#define VYK_KEY_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadKey<TYPE>, &WriteKey<TYPE>};
  VYK_KEYED_RECORDS(VYK_KEY_CODEC)
#undef VYK_KEY_CODEC
#define VYK_PAIR_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadPairKey<TYPE>, &WritePairKey<TYPE>};
  VYK_KEYED_PAIRS(VYK_PAIR_CODEC)
#undef VYK_PAIR_CODEC
#define VYK_FAMILY_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadFamilyKey<TYPE>, &WriteFamilyKey<TYPE>};
  VYK_KEYED_FAMILIES(VYK_FAMILY_CODEC)
#undef VYK_FAMILY_CODEC
#define VYK_ENUM_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadEnumKey<TYPE>, &WriteEnumKey<TYPE>};
  VYK_KEYED_ENUMS(VYK_ENUM_CODEC)
#undef VYK_ENUM_CODEC
  codecs[21] = KeyCodec{&ReadBountyKey, &WriteKey<gd::BountySaveData>};
  // The subtypes, in the filling order of their keys.
#define VYK_SUBTYPE_CODEC(KEY, TYPE) codecs[KEY] = KeyCodec{&ReadSubtypeKey<TYPE>, &WriteSubtypeKey<TYPE>};
  // These numbers must follow the order of the first twenty rows of kKnownTypeRows. BuildNames
  // names slot i after row i there, so swapping two lines here would pair a codec with another
  // type's name.
  VYK_SUBTYPE_CODEC(0, gd::BoostableFloat)
  VYK_SUBTYPE_CODEC(1, gd::BoostableLong)
  VYK_SUBTYPE_CODEC(2, gd::BoostableInt)
  VYK_SUBTYPE_CODEC(3, gd::JunkData)
  VYK_SUBTYPE_CODEC(4, gd::GearPropertyComboData)
  VYK_SUBTYPE_CODEC(5, gd::GearData)
  VYK_SUBTYPE_CODEC(6, gd::ProbabilityTreeItemData)
  VYK_SUBTYPE_CODEC(7, gd::PlayerBoostItemData)
  VYK_SUBTYPE_CODEC(8, gd::PlayerResourceItemData)
  VYK_SUBTYPE_CODEC(9, gd::PlayerPercentItemData)
  VYK_SUBTYPE_CODEC(10, gd::PlayerAmountItemData)
  VYK_SUBTYPE_CODEC(11, gd::PlayerConsumableItemData)
  VYK_SUBTYPE_CODEC(12, gd::RandomTileData)
  VYK_SUBTYPE_CODEC(13, gd::ResourceTileData)
  VYK_SUBTYPE_CODEC(14, gd::ProbabilityBranch)
  VYK_SUBTYPE_CODEC(15, gd::ProbabilityLeaf)
  VYK_SUBTYPE_CODEC(16, gd::SkillConditionData)
  VYK_SUBTYPE_CODEC(17, gd::SkillBoostData)
  VYK_SUBTYPE_CODEC(18, gd::SkillModifierData)
  VYK_SUBTYPE_CODEC(19, gd::SkillActionData)
#undef VYK_SUBTYPE_CODEC
  codecs[192] = KeyCodec{&ReadJsonDataStorageKey, &WriteJsonDataStorageKey};
  return codecs;
}

// Being constexpr, the table is ready before any run-time initialisation and can be used from
// static initialisers elsewhere. It also makes a key of 348 or more in the lists a compile error
// instead of a write past the array.
constexpr auto kCodecs = BuildCodecs();

// The codec name of key k (0..347): 0-19 the subtypes in filling order.
constexpr std::array<std::string_view, QuillonProtobufSerializerInternal::kKeyCount> BuildNames() {
  std::array<std::string_view, QuillonProtobufSerializerInternal::kKeyCount> names{};
  for (size_t i = 0; i < std::size(kKnownTypeRows); ++i) {
    // The first twenty rows carry their base's key, so indexing by it would overwrite the base's
    // name; they go by position instead. Row 3 fills names[3] whatever its key says, while a later
    // row with key 43 fills names[43].
    names[i < 20 ? i : static_cast<size_t>(kKnownTypeRows[i].key)] = kKnownTypeRows[i].typeName;
  }
  return names;
}

constexpr auto kKeyNames = BuildNames();

// Does no range check of its own: a negative key would become a huge index through the cast.
// Callers must first establish that 0 <= key < kKeyCount, as Serialize and Deserialize do.
const KeyCodec& CodecFor(int32_t key) {
  const KeyCodec& codec = kCodecs[static_cast<size_t>(key)];
  // A key in range but without a codec is an error, in contrast to a key out of range, which the
  // two callers ignore silently. The name in the message comes from kKeyNames.
  if (codec.read == nullptr) {
    throw CodecError(fmt::format("key {} ({}) has no codec in this build", key,
                                 kKeyNames[static_cast<size_t>(key)]));
  }
  return codec;
}

}  // namespace

const std::unordered_map<std::string_view, int32_t>& QuillonProtobufSerializerInternal::KnownTypes() {
  // A function-local static is initialised by exactly one thread while others wait, so concurrent
  // first calls are fine. The lambda lets the table be filled in a loop and still be const
  // afterwards.
  static const std::unordered_map<std::string_view, int32_t> knownTypes = [] {
    std::unordered_map<std::string_view, int32_t> table;
    table.reserve(kKnownTypeCount);
    for (const KnownTypeRow& row : kKnownTypeRows) {
      // Stores a view of the name, not a copy, so the row's text must live as long as the table.
      // emplace keeps the first entry when a name repeats, so a duplicate would lose its key and
      // leave the table one entry short.
      table.emplace(row.typeName, row.key);
    }
    return table;
  }();
  return knownTypes;
}

int32_t QuillonProtobufSerializerInternal::GetKeyImpl(std::string_view typeName) {
  const auto& table = KnownTypes();
  const auto it = table.find(typeName);
  // The -1 can be passed straight on: Serialize then writes nothing and Deserialize returns an
  // empty box, both without an error. Callers that need to notice an unknown type must test for -1
  // themselves. For a subtype the result is its base's key, so TypeNameOfKey on it gives the
  // base's name.
  return it == table.end() ? -1 : it->second;
}

std::string_view QuillonProtobufSerializerInternal::TypeNameOfKey(int32_t key) noexcept {
  if (key < 0 || key >= kKeyCount) {
    return {};
  }
  return kKeyNames[static_cast<size_t>(key)];
}

bool QuillonProtobufSerializerInternal::HasCodec(int32_t key) noexcept {
  // The range tests come first and short-circuit, so the array is never indexed with a bad key.
  // True means the slot is filled, not that both directions succeed: it holds for 192, whose
  // writer always throws, and for 21, whose reader needs an existing instance.
  return key >= 0 && key < kKeyCount && kCodecs[static_cast<size_t>(key)].read != nullptr;
}

void QuillonProtobufSerializerInternal::Serialize(int32_t key, const std::any& value,
                                                  WireWriter& writer) {
  // Checked before CodecFor, which relies on it. With key -1 or 348 the value is not even
  // inspected, so a wrong or empty box goes unreported.
  if (key < 0 || key >= kKeyCount) {
    return;
  }
  CodecFor(key).write(value, writer);
}

std::any QuillonProtobufSerializerInternal::Deserialize(int32_t key, std::any existing,
                                                        WireReader& reader) {
  if (key < 0 || key >= kKeyCount) {
    // The reader is not advanced, and `existing` is dropped rather than returned. A caller that
    // moved its value in does not get it back for such a key.
    return {};
  }
  // Moves the box on, so that the chosen reader works on the caller's value without another copy
  // of what it holds. A CodecError from that reader passes through unchanged.
  return CodecFor(key).read(std::move(existing), reader);
}

}  // namespace vyk::quillon::serialization
