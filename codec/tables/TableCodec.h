#pragma once
// TableCodec: decoding and encoding of whole game data table files.
//
// A table file is the message body of its root record (no field header, no
// length prefix). The field tables of every root are in TableDescriptors.h;
// the rules they follow are stated there.
//
// Guarantees:
// - DecodeTable never throws and never crashes on malformed or hostile
//   input: it returns the whole decoded root, or an error naming what was
//   wrong and where (record and member path). No partly decoded root escapes.
//   Lengths are checked against their frames and nesting is bounded
//   (WireReader::kMaxDepth), recursive records included.
// - An empty file decodes to a root holding its constructor values.
// - EncodeTable writes the root's fields in ascending field number by the
//   table rules; it throws CodecError for what the rules refuse (an enum
//   value without a number, a family value of an unlisted class, an absent
//   list element).
// - The family helpers do the same for a record whose type is a family base,
//   as a top-level message: the subtype field first, then the base fields.
//
// Stateless: the game data loader decodes several files at once on pool
// threads, each with its own bytes and records.
//
//   auto skills = vyk::codec::DecodeTable<vyk::quillon::data::SkillDataRoot>(bytes);
//   if (!skills) { log(skills.error().message); return; }

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "codec/DocumentCodec.h"
#include "codec/engine/RecordCodec.h"
#include "codec/engine/RecordFamily.h"
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

template <class Root>
DecodeResult<Root> DecodeTable(std::string_view bytes) noexcept {
  try {
    return DecodeRecord<Root>(bytes);
  } catch (const std::exception& error) {
    return DecodeFailure{std::string(DescriptorOf<Root>().name) + ": " + error.what()};
  }
}

template <class Root>
std::string EncodeTable(const Root& root) {
  return EncodeRecord(root);
}

// A whole message of a family: the record the data names (the base when no
// subtype field comes), merged into `existing` when it holds one.
template <class Base>
std::shared_ptr<Base> DecodeFamilyRecord(std::string_view body, std::shared_ptr<Base> existing = {}) {
  WireReader reader(body);
  ValueCodec<std::shared_ptr<Base>>::ReadBody(existing, reader);
  return existing;
}

template <class Base>
std::string EncodeFamilyRecord(const Base& record) {
  std::string out;
  WireWriter writer(out);
  ValueCodec<std::shared_ptr<Base>>::WriteBody(record, writer);
  return out;
}

}  // namespace vyk::codec

// The set of texts as a whole message (local saves).
#include "codec/tables/StringSetCodec.h"
