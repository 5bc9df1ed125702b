#pragma once
// The replies whose bodies are the map view and relic-city documents (binary message types 1
// and 3). The player-document reply (type 2) is in net/messages/PlayerDocumentMessages.h.
//
// They arrive only as binary frame bodies, never as JSON: the frame codec makes an empty
// reply, lets it read the body (Deserialize) and then gives it the frame's sequence id. A
// body that is not a valid document gives a reply without its document (null), whose
// DecodeFailure says why; its request's task fails with that reason. The document is read on
// the main thread and never changed there.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/TypeName.h"
#include "net/BaseMessage.h"
#include "net/ICustomSerialization.h"
#include "net/MessageTypeRegistry.h"
#include "codec/records/MapViewData.h"
#include "codec/records/RelicCityServerDataProto.h"

namespace vyk::quillon::network::servermessages {

// The map view of the area a MapForViewNetRequest named.
class MapForViewNetResponse final : public BaseResponseMessage, public ICustomSerialization {
  VYK_NET_MESSAGE(MapForViewNetResponse)
 public:
  static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = 1;

  std::shared_ptr<protobuf::MapViewData> ViewData;

  void Serialize(std::string& pStream) const override;
  void Deserialize(std::span<const uint8_t> pStream) override;
};
VYK_TYPE_NAME(MapForViewNetResponse, "VYK.Quillon.Network.ServerMessages.MapForViewNetResponse")

// The relic cities a GetRelicCitiesNetRequest asked for.
class GetRelicCitiesNetResponse final : public BaseResponseMessage, public ICustomSerialization {
  VYK_NET_MESSAGE(GetRelicCitiesNetResponse)
 public:
  static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = 3;

  std::shared_ptr<protobuf::RelicCityServerDataProto> RelicCityServerData;

  void Serialize(std::string& pStream) const override;
  void Deserialize(std::span<const uint8_t> pStream) override;
};
VYK_TYPE_NAME(GetRelicCitiesNetResponse, "VYK.Quillon.Network.ServerMessages.GetRelicCitiesNetResponse")

// Lists the two replies in the "$type" registry (for the message log's listings; they
// cannot be read from JSON).
void RegisterBinaryDocumentReplies(MessageTypeRegistry& pRegistry);

}  // namespace vyk::quillon::network::servermessages
