/*
 * Maps message types to record types in both directions and leaves the byte work to DecodeRecord
 * and EncodeRecord. Decoding runs from the message type through a typed decoder to Widen, which
 * puts the record into the common variant; encoding starts from the variant's held type and finds
 * the message type again.
 */
#include "codec/DocumentCodec.h"

#include <exception>
#include <new>

#include <fmt/format.h>

#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/RecordCodec.h"

namespace vyk::codec {

using quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;
using quillon::network::servermessages::protobuf::MapViewData;
using quillon::network::servermessages::protobuf::RelicCityServerDataProto;

namespace {

// The point where the record decoder's exceptions become results. The text in what starts the
// message, as in "map view does not decode: ...", so a log tells which document failed.
template <class T>
DecodeResult<T> Decode(std::string_view body, std::string_view what) {
  try {
    return DecodeRecord<T>(body);
  } catch (const CodecError& error) {
    return DecodeFailure{fmt::format("{} does not decode: {}", what, error.what())};
  } catch (const std::bad_alloc&) {
    return DecodeFailure{fmt::format("{} does not decode: out of memory", what)};
  }
}

// Moves the record into the variant, so a large document is not copied; a failure passes through
// with its message unchanged.
template <class T>
DecodeResult<BinaryDocument> Widen(DecodeResult<T>&& result) {
  if (!result.ok()) {
    return result.error();
  }
  return BinaryDocument(std::move(result).value());
}

}  // namespace

DecodeResult<MapViewData> DecodeMapView(std::string_view body) {
  return Decode<MapViewData>(body, "map view");
}

DecodeResult<PlayerBaseDocumentDTOProto> DecodePlayerDocument(std::string_view body) {
  return Decode<PlayerBaseDocumentDTOProto>(body, "player document");
}

DecodeResult<RelicCityServerDataProto> DecodeRelicCities(std::string_view body) {
  return Decode<RelicCityServerDataProto>(body, "relic-city document");
}

// Type 2, for example, goes to DecodePlayerDocument. An unlisted type fails without the body being
// read.
DecodeResult<BinaryDocument> DecodeBinaryBody(int32_t messageType, std::string_view body) {
  switch (messageType) {
    case kMapViewMessageType: return Widen(DecodeMapView(body));
    case kPlayerDocumentMessageType: return Widen(DecodePlayerDocument(body));
    case kRelicCitiesMessageType: return Widen(DecodeRelicCities(body));
    default:
      return DecodeFailure{fmt::format("binary message type {} carries no document", messageType)};
  }
}

std::string EncodeMapView(const MapViewData& view) { return EncodeRecord(view); }

std::string EncodePlayerDocument(const PlayerBaseDocumentDTOProto& document) {
  return EncodeRecord(document);
}

std::string EncodeRelicCities(const RelicCityServerDataProto& cities) {
  return EncodeRecord(cities);
}

// The visitor needs an overload for each alternative of BinaryDocument; a new alternative without
// one does not compile. Each overload pairs the body with the constant that DecodeBinaryBody
// switches on, so the two must stay in step.
BinaryBody EncodeBinaryBody(const BinaryDocument& document) {
  struct Visitor {
    BinaryBody operator()(const MapViewData& v) const {
      return {kMapViewMessageType, EncodeMapView(v)};
    }
    BinaryBody operator()(const PlayerBaseDocumentDTOProto& d) const {
      return {kPlayerDocumentMessageType, EncodePlayerDocument(d)};
    }
    BinaryBody operator()(const RelicCityServerDataProto& c) const {
      return {kRelicCitiesMessageType, EncodeRelicCities(c)};
    }
  };
  return std::visit(Visitor{}, document);
}

}  // namespace vyk::codec
