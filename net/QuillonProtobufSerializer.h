#pragma once
// QuillonProtobufSerializer: the one facade through which the connection reaches the binary
// document codec (codec/DocumentCodec.h) for the three documents the server sends as binary
// frame bodies: MapViewData, PlayerBaseDocumentDTOProto and RelicCityServerDataProto.
//
// Deserialize<T>(body) always decodes into a new root record and returns it. A body that is
// not a valid document throws BinaryDocumentDecodeError naming what was wrong (the binary
// reply table turns that into a reply without its document that carries the reason).
// An empty body is valid and gives a root holding its constructor values.
//
// Serialize writes a root record as a frame body (the local server and tests use it); the
// codec's encoders do not fail on these records.
//
// Thread safety: stateless; any thread (the connection decodes on its receiving thread).
//
//   auto view = QuillonProtobufSerializer::Default().Deserialize<MapViewData>(body);

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "net/ICustomSerialization.h"
#include "codec/records/MapViewData.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"
#include "codec/records/RelicCityServerDataProto.h"

namespace vyk::quillon::network {

class QuillonProtobufSerializer {
 public:
  using MapViewData = servermessages::protobuf::MapViewData;
  using PlayerBaseDocumentDTOProto = playerdocument::protobuf::PlayerBaseDocumentDTOProto;
  using RelicCityServerDataProto = servermessages::protobuf::RelicCityServerDataProto;

  static const QuillonProtobufSerializer& Default();

  // Only for the three document roots above.
  template <class T>
  std::shared_ptr<T> Deserialize(std::span<const uint8_t> pBody) const;

  std::string Serialize(const MapViewData& pValue) const;
  std::string Serialize(const PlayerBaseDocumentDTOProto& pValue) const;
  std::string Serialize(const RelicCityServerDataProto& pValue) const;
};

template <>
std::shared_ptr<QuillonProtobufSerializer::MapViewData> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const;
template <>
std::shared_ptr<QuillonProtobufSerializer::PlayerBaseDocumentDTOProto> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const;
template <>
std::shared_ptr<QuillonProtobufSerializer::RelicCityServerDataProto> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const;

}  // namespace vyk::quillon::network
