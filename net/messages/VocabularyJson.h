#pragma once
// The value kinds of the message vocabulary that the wire codec (net/JsonContract.h) does not
// know by itself, written once for every generated group:
//
//   - library::OrderedMap<K, V> with K = std::string, int32_t or int64_t: a JSON object whose
//     member names are the keys (integer keys as their decimal text, parsed strictly on
//     reading: "07", "+7", " 7" or "7x" fail the message). Entries keep the order of the
//     JSON text, so code that walks a map sees the server's order. Null reads as empty.
//   - library::Point2D: written as "x", "y", "magnitudeSquared", "magnitude"; only "x" and
//     "y" are read (the magnitudes are derived).
//   - library::SerializablePoint2D: "x" and "y".
//
// Thread safety: stateless.

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>

#include "core/OrderedMap.h"
#include "core/Point2D.h"
#include "core/SerializablePoint2D.h"
#include "net/JsonContract.h"

namespace vyk::quillon::network {

namespace detail {

template <class K>
std::string MapKeyText(const K& pKey) {
  if constexpr (std::is_same_v<K, std::string>) {
    return pKey;
  } else {
    return std::to_string(pKey);
  }
}

template <class K>
K ParseMapKey(const std::string& pText) {
  if constexpr (std::is_same_v<K, std::string>) {
    return pText;
  } else {
    K value{};
    const char* first = pText.data();
    const char* last = first + pText.size();
    // Canonical decimal only: an optional minus, no leading zeros (except "0" itself).
    const char* digits = (first != last && *first == '-') ? first + 1 : first;
    const bool canonical = digits != last && !(*digits == '0' && digits + 1 != last) && !(digits != first && *digits == '0');
    auto [end, error] = std::from_chars(first, last, value);
    if (!canonical || error != std::errc() || end != last) {
      throw JsonContractError("Cannot read the dictionary key \"" + pText + "\" as an integer.");
    }
    return value;
  }
}

}  // namespace detail

template <class K, class V>
struct JsonTraits<library::OrderedMap<K, V>> {
  static_assert(std::is_same_v<K, std::string> || std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>,
                "dictionary keys are texts or 32/64-bit integers");
  static void Write(const library::OrderedMap<K, V>& pValue, JsonWriter& pWriter) {
    pWriter.BeginObject();
    for (const auto& [key, value] : pValue) {
      pWriter.Key(detail::MapKeyText(key));
      JsonTraits<V>::Write(value, pWriter);
    }
    pWriter.EndObject();
  }
  static void Read(const Json& pJson, library::OrderedMap<K, V>& pValue) {
    pValue.clear();
    if (pJson.is_null()) return;
    if (!pJson.is_object()) {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a dictionary.");
    }
    for (auto it = pJson.begin(); it != pJson.end(); ++it) {
      V item{};
      JsonTraits<V>::Read(it.value(), item);
      pValue.insert_or_assign(detail::ParseMapKey<K>(it.key()), std::move(item));
    }
  }
};

template <>
struct JsonTraits<library::Point2D> {
  static void Write(const library::Point2D& pValue, JsonWriter& pWriter) {
    pWriter.BeginObject();
    pWriter.Key("x");
    pWriter.Int(pValue.x);
    pWriter.Key("y");
    pWriter.Int(pValue.y);
    pWriter.Key("magnitudeSquared");
    pWriter.Int(pValue.MagnitudeSquared());
    pWriter.Key("magnitude");
    pWriter.Float(pValue.Magnitude());
    pWriter.EndObject();
  }
  static void Read(const Json& pJson, library::Point2D& pValue) {
    if (!pJson.is_object()) throw JsonContractError("Expected a JSON object, found " + DescribeJsonValue(pJson));
    pValue = library::Point2D();
    if (const Json* x = FindMember(pJson, "x")) JsonTraits<int32_t>::Read(*x, pValue.x);
    if (const Json* y = FindMember(pJson, "y")) JsonTraits<int32_t>::Read(*y, pValue.y);
  }
};

template <>
struct JsonTraits<library::SerializablePoint2D> {
  static void Write(const library::SerializablePoint2D& pValue, JsonWriter& pWriter) {
    pWriter.BeginObject();
    pWriter.Key("x");
    pWriter.Int(pValue.x);
    pWriter.Key("y");
    pWriter.Int(pValue.y);
    pWriter.EndObject();
  }
  static void Read(const Json& pJson, library::SerializablePoint2D& pValue) {
    if (!pJson.is_object()) throw JsonContractError("Expected a JSON object, found " + DescribeJsonValue(pJson));
    pValue = library::SerializablePoint2D();
    if (const Json* x = FindMember(pJson, "x")) JsonTraits<int32_t>::Read(*x, pValue.x);
    if (const Json* y = FindMember(pJson, "y")) JsonTraits<int32_t>::Read(*y, pValue.y);
  }
};

}  // namespace vyk::quillon::network
