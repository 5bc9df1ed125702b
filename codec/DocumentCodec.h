#pragma once
// DocumentCodec: decoding and encoding of the three binary documents the game
// server sends as binary frame bodies.
//
//   message type 1: MapViewData                 (map view)
//   message type 2: PlayerBaseDocumentDTOProto  (player document)
//   message type 3: RelicCityServerDataProto    (relic cities)
//
// Guarantees:
// - DecodeBinaryBody never throws and never crashes on malformed or hostile
//   input: it returns either the whole decoded root or an error naming what
//   was wrong and where. No partly decoded record escapes a failure.
// - An empty body decodes to a root holding its constructor values.
// - Unknown fields of every record are kept and written back by the encoders,
//   after the known fields, in arrival order; so Encode(Decode(b)) keeps what
//   this client does not understand.
// - The encoders write known fields in ascending field number, required
//   numbers always, texts and nested records whenever present, lists one
//   field per element (never packed). They never fail on these records.
//
// Thread safety: stateless; decode on any thread (the connection decodes on
// its receiving thread) and hand the result over.
//
//   auto result = vyk::codec::DecodeBinaryBody(header.messageType, body);
//   if (!result.ok()) { log(result.error().message); return; }
//   if (auto* view = std::get_if<MapViewData>(&result.value())) { ... }

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "codec/records/MapViewData.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"
#include "codec/records/RelicCityServerDataProto.h"

namespace vyk::codec {

inline constexpr int32_t kMapViewMessageType = 1;
inline constexpr int32_t kPlayerDocumentMessageType = 2;
inline constexpr int32_t kRelicCitiesMessageType = 3;

struct DecodeFailure {
  std::string message;
};

// The decoded record, or why there is none.
template <class T>
class DecodeResult {
 public:
  DecodeResult(T value) : m_state(std::move(value)) {}  // NOLINT: implicit by design
  DecodeResult(DecodeFailure failure) : m_state(std::move(failure)) {}  // NOLINT

  bool ok() const noexcept { return m_state.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }
  // Only when ok().
  const T& value() const& { return std::get<0>(m_state); }
  T& value() & { return std::get<0>(m_state); }
  T&& value() && { return std::get<0>(std::move(m_state)); }
  // Only when !ok().
  const DecodeFailure& error() const { return std::get<1>(m_state); }

 private:
  std::variant<T, DecodeFailure> m_state;
};

using BinaryDocument = std::variant<quillon::network::servermessages::protobuf::MapViewData,
                                    quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto,
                                    quillon::network::servermessages::protobuf::RelicCityServerDataProto>;

// Decodes the body of a binary frame of message type 1, 2 or 3 into its root
// record. Any other message type is an error.
DecodeResult<BinaryDocument> DecodeBinaryBody(int32_t messageType, std::string_view body);

DecodeResult<quillon::network::servermessages::protobuf::MapViewData> DecodeMapView(
    std::string_view body);
DecodeResult<quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto>
DecodePlayerDocument(std::string_view body);
DecodeResult<quillon::network::servermessages::protobuf::RelicCityServerDataProto>
DecodeRelicCities(std::string_view body);

// Encoders, for the local server and for tests. Each returns a frame body.
std::string EncodeMapView(const quillon::network::servermessages::protobuf::MapViewData& view);
std::string EncodePlayerDocument(
    const quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& document);
std::string EncodeRelicCities(
    const quillon::network::servermessages::protobuf::RelicCityServerDataProto& cities);

// The message type and body of a document, as a binary frame carries them.
struct BinaryBody {
  int32_t messageType = 0;
  std::string body;
};
BinaryBody EncodeBinaryBody(const BinaryDocument& document);

}  // namespace vyk::codec
