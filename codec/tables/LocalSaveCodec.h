#pragma once
// Local save texts: the form in which the blob store keeps a save record
// (the viewed news, the recommended next actions, the static missions, the
// social accounts): the standard Base64 (RFC 4648, '=' padding) of the
// record's Protocol Buffers bytes. Nothing is compressed.
//
// Guarantees:
// - EncodeLocalSave writes the record by the table rules and returns its
//   Base64 text; a record that encodes to no bytes gives the empty text. It
//   throws CodecError for what the rules refuse.
// - DecodeLocalSave never throws: it returns the whole record, or an error
//   saying whether the text was not canonical Base64 or its bytes did not
//   decode (with the record and member path). The empty text is zero bytes
//   and gives a fresh record.
//
//   std::string text = EncodeLocalSave(viewed);   // "CAMIAAgH" for ids 3, 0, 7
//   auto back = DecodeLocalSave<NewsManager::ViewedNewsDataStorage>(text);

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "codec/tables/TableCodec.h"
#include "core/Base64.h"

namespace vyk::codec {

template <class Record>
std::string EncodeLocalSave(const Record& record) {
  return library::Base64::Encode(EncodeTable(record));
}

template <class Record>
DecodeResult<Record> DecodeLocalSave(std::string_view text) noexcept {
  std::string bytes;
  try {
    const auto decoded = library::Base64::Decode(text);
    bytes.assign(decoded.begin(), decoded.end());
  } catch (const std::exception& error) {
    std::string name;
    if constexpr (std::is_same_v<Record, library::OrderedSet<std::string>>) {
      name = "set of texts";
    } else {
      name = DescriptorOf<Record>().name;
    }
    return DecodeFailure{name + ": the save text is not Base64: " + error.what()};
  }
  return DecodeTable<Record>(bytes);
}

}  // namespace vyk::codec
