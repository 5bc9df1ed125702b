/*
 * Binds each of the three document types to its codec functions. Decoding views the frame body as
 * text, runs the codec and passes the result through one shared step that either moves the record
 * to the heap or throws; encoding hands the record straight to the codec.
 */
#include "net/QuillonProtobufSerializer.h"

#include <string_view>

#include "codec/DocumentCodec.h"

namespace vyk::quillon::network {

namespace {

// The view copies nothing, so it is valid only as long as the bytes behind pBody.
std::string_view AsText(std::span<const uint8_t> pBody) {
  return {reinterpret_cast<const char*>(pBody.data()), pBody.size()};
}

// Unwraps a codec result. pWhat begins the failure text, so a bad relic document gives "Relic city
// body cannot be decoded: " and then the codec's own message.
template <class T, class Result>
std::shared_ptr<T> Take(Result&& pResult, std::string_view pWhat) {
  if (!pResult.ok()) {
    throw BinaryDocumentDecodeError(std::string(pWhat) + " body cannot be decoded: " + pResult.error().message);
  }
  return std::make_shared<T>(std::move(pResult).value());
}

}  // namespace

const QuillonProtobufSerializer& QuillonProtobufSerializer::Default() {
  static const QuillonProtobufSerializer instance;
  return instance;
}

template <>
std::shared_ptr<QuillonProtobufSerializer::MapViewData> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const {
  return Take<MapViewData>(codec::DecodeMapView(AsText(pBody)), "Map view");
}

template <>
std::shared_ptr<QuillonProtobufSerializer::PlayerBaseDocumentDTOProto> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const {
  return Take<PlayerBaseDocumentDTOProto>(codec::DecodePlayerDocument(AsText(pBody)), "Player document");
}

template <>
std::shared_ptr<QuillonProtobufSerializer::RelicCityServerDataProto> QuillonProtobufSerializer::Deserialize(
    std::span<const uint8_t> pBody) const {
  return Take<RelicCityServerDataProto>(codec::DecodeRelicCities(AsText(pBody)), "Relic city");
}

std::string QuillonProtobufSerializer::Serialize(const MapViewData& pValue) const {
  return codec::EncodeMapView(pValue);
}

std::string QuillonProtobufSerializer::Serialize(const PlayerBaseDocumentDTOProto& pValue) const {
  return codec::EncodePlayerDocument(pValue);
}

std::string QuillonProtobufSerializer::Serialize(const RelicCityServerDataProto& pValue) const {
  return codec::EncodeRelicCities(pValue);
}

}  // namespace vyk::quillon::network
