/*
 * Defines the JSON descriptors of the player document messages and records, and reads the binary
 * document reply. The request and the flush message go out as JSON, while the reply's body is
 * decoded by the shared protobuf serializer into doc. The building and gear records have
 * descriptors of their own, and registration lists the three messages.
 */
#include "net/messages/PlayerDocumentMessages.h"

#include "net/CustomSerializationIndex.h"
#include "net/QuillonProtobufSerializer.h"

namespace vyk::quillon::network::servermessages {

const ClassDescriptor<BaseMessage>& PlayerDocumentNetRequest::JsonDescriptor() {
  static const auto descriptor =
      MakeClassDescriptor<PlayerDocumentNetRequest>(TypeNameOf<PlayerDocumentNetRequest>(), &BaseMessage::JsonDescriptor(),
                                                    {JsonMember("sections", &PlayerDocumentNetRequest::sections)});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& PlayerDocumentNetResponse::JsonDescriptor() {
  // Only `version` has a JSON form; the document is binary.
  static const auto descriptor = MakeBinaryReplyDescriptor<PlayerDocumentNetResponse>(
      {JsonMember("version", &PlayerDocumentNetResponse::version)});
  return descriptor;
}

// The document is only received, so writing it always throws.
void PlayerDocumentNetResponse::Serialize(std::string&) const { throw NeverSerializedError(); }

// Only doc is assigned here; version is left as it was.
void PlayerDocumentNetResponse::Deserialize(std::span<const uint8_t> pStream) {
  doc = QuillonProtobufSerializer::Default().Deserialize<playerdocument::protobuf::PlayerBaseDocumentDTOProto>(pStream);
}

// The flush request adds no members of its own, so its list is empty.
const ClassDescriptor<BaseMessage>& PlayerDocFlushNetRequest::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<PlayerDocFlushNetRequest>(
      TypeNameOf<PlayerDocFlushNetRequest>(), &BaseMessage::JsonDescriptor(), {});
  return descriptor;
}

const ClassDescriptor<PlayerDocBuildingsSection::BuildingDocData>&
PlayerDocBuildingsSection::BuildingDocData::JsonDescriptor() {
  using B = BuildingDocData;
  // A record without a parent descriptor. The entries are in wire order, so moving one changes the
  // order of the written members.
  static const auto descriptor = MakeClassDescriptor<B>(
      TypeNameOf<B>(), nullptr,
      {JsonMember("buildingType", &B::buildingType), JsonMember("currentLevel", &B::currentLevel),
       JsonMember("slot", &B::slot), JsonMember("lastCollectTimestamp", &B::lastCollectTimestamp),
       JsonMember("upgradeCompletionTime", &B::upgradeCompletionTime),
       JsonMember("destroyCompletionTime", &B::destroyCompletionTime)});
  return descriptor;
}

namespace {

// Level is a virtual property, so it is read and written through its accessors: a derived
// gear record that overrides them is written as it reports itself.
MemberDescriptor<DocumentGearData> GearLevelMember() {
  // Filled by hand because JsonMember takes a pointer to a data member, and Level is reached
  // through a getter and a setter.
  MemberDescriptor<DocumentGearData> member;
  member.name = "Level";
  member.wireName = WireNameOf("level");
  member.write = [](const DocumentGearData& pObject, JsonWriter& pWriter) {
    JsonTraits<int32_t>::Write(pObject.Level(), pWriter);
  };
  member.read = [](DocumentGearData& pObject, const Json& pJson) {
    // The number is read into a local first, so if reading throws, SetLevel is not called and the
    // object keeps its old level.
    int32_t value = 0;
    JsonTraits<int32_t>::Read(pJson, value);
    pObject.SetLevel(value);
  };
  // Resets the level to 0 through the setter, so an override sees this change too.
  member.setDefault = [](DocumentGearData& pObject) { pObject.SetLevel(0); };
  return member;
}

}  // namespace

const ClassDescriptor<DocumentGearData>& DocumentGearData::JsonDescriptor() {
  using G = DocumentGearData;
  // The wire names are given explicitly, as in "UId" to "uId". The level member stands third,
  // which gives the order id, uId, level, xp, assignee.
  static const auto descriptor = MakeClassDescriptor<G>(
      TypeNameOf<G>(), nullptr,
      {JsonMember("Id", &G::Id, MemberOptions<int32_t>{.wireName = "id"}),
       JsonMember("UId", &G::UId, MemberOptions<int64_t>{.wireName = "uId"}), GearLevelMember(),
       JsonMember("Xp", &G::Xp, MemberOptions<int64_t>{.wireName = "xp"}),
       JsonMember("Assignee", &G::Assignee, MemberOptions<int32_t>{.wireName = "assignee"})});
  return descriptor;
}

// Covers the messages only; the building and gear records are not messages and are reached through
// their own descriptors.
void RegisterPlayerDocumentMessages(MessageTypeRegistry& pRegistry) {
  pRegistry.Register<PlayerDocumentNetRequest>();
  pRegistry.Register<PlayerDocumentNetResponse>();
  pRegistry.Register<PlayerDocFlushNetRequest>();
}

}  // namespace vyk::quillon::network::servermessages
