/*
 * Turns the binary bodies of the map view and relic-city replies into documents and makes both
 * classes known to the type registry. Deserialize passes the frame's bytes to the shared protobuf
 * serializer and stores the result in the reply. The descriptors are built with an empty member
 * list, so the documents do not appear in them.
 */
#include "net/messages/BinaryDocumentReplies.h"

#include "net/CustomSerializationIndex.h"
#include "net/QuillonProtobufSerializer.h"

namespace vyk::quillon::network::servermessages {

const ClassDescriptor<BaseMessage>& MapForViewNetResponse::JsonDescriptor() {
  static const auto descriptor = MakeBinaryReplyDescriptor<MapForViewNetResponse>({});
  return descriptor;
}

// ICustomSerialization declares both directions, but this reply is only received, so writing
// always throws.
void MapForViewNetResponse::Serialize(std::string&) const { throw NeverSerializedError(); }

void MapForViewNetResponse::Deserialize(std::span<const uint8_t> pStream) {
  ViewData = QuillonProtobufSerializer::Default().Deserialize<protobuf::MapViewData>(pStream);
}

const ClassDescriptor<BaseMessage>& GetRelicCitiesNetResponse::JsonDescriptor() {
  static const auto descriptor = MakeBinaryReplyDescriptor<GetRelicCitiesNetResponse>({});
  return descriptor;
}

void GetRelicCitiesNetResponse::Serialize(std::string&) const { throw NeverSerializedError(); }

void GetRelicCitiesNetResponse::Deserialize(std::span<const uint8_t> pStream) {
  RelicCityServerData = QuillonProtobufSerializer::Default().Deserialize<protobuf::RelicCityServerDataProto>(pStream);
}

void RegisterBinaryDocumentReplies(MessageTypeRegistry& pRegistry) {
  pRegistry.Register<MapForViewNetResponse>();
  pRegistry.Register<GetRelicCitiesNetResponse>();
}

}  // namespace vyk::quillon::network::servermessages
