#pragma once
// A set of texts as a whole message (the value of a local save such as the seen task marks):
// field 1 once per text, length-delimited, in the set's order; no other field is written. The
// reader adds the text of every field 1 (a text given twice is kept once) and skips every other
// field. EncodeTable and DecodeTable take the set like any root record, so a
// CompressedStorageData of a set of texts saves and loads through the table codec.
//
// Guarantees: DecodeTable never throws; malformed bytes (a truncated length, a bad field header, a
// field 1 that is not length-delimited) give an error and no set.

#include <exception>
#include <string>
#include <string_view>

#include "codec/engine/WireReader.h"
#include "codec/engine/WireWriter.h"
#include "codec/tables/TableCodec.h"
#include "core/OrderedSet.h"

namespace vyk::codec {

inline constexpr uint32_t kStringSetField = 1;

template <>
inline std::string EncodeTable<library::OrderedSet<std::string>>(const library::OrderedSet<std::string>& root) {
  std::string out;
  WireWriter writer(out);
  for (const std::string& text : root) writer.WriteBytes(kStringSetField, text);
  return out;
}

template <>
inline DecodeResult<library::OrderedSet<std::string>> DecodeTable<library::OrderedSet<std::string>>(
    std::string_view bytes) noexcept {
  try {
    library::OrderedSet<std::string> set;
    WireReader reader(bytes);
    while (!reader.AtEnd()) {
      const WireReader::FieldHeader header = reader.ReadFieldHeader();
      if (header.number != kStringSetField) {
        reader.SkipValue(header.wire);
        continue;
      }
      if (header.wire != WireType::LengthDelimited) {
        return DecodeFailure{"set of texts: field 1 is not length-delimited"};
      }
      set.insert(std::string(reader.ReadLengthDelimited()));
    }
    return set;
  } catch (const std::exception& error) {
    return DecodeFailure{std::string("set of texts: ") + error.what()};
  }
}

}  // namespace vyk::codec
