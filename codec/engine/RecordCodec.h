#pragma once
// The record engine's entry points: decode one record of type R from a whole
// message body, or encode one into bytes.
//
// Every record type declares its fields once (RecordDescriptor.h); the one
// generic reader and writer here implement the rules for all of them:
// - reading loops over field headers until the body ends; a known field is
//   read by its member's rule (ValueCodec.h), an unknown one is kept in the
//   record's extension store (documents) or skipped (game data tables);
// - fields may come in any order and any number of times; a missing member
//   keeps its constructor value;
// - writing emits the known members in ascending field number by their
//   presence rule, then the kept unknown fields in arrival order.
//
// Failures raise CodecError (malformed or hostile input: truncation, lengths
// past their frame, field 0, a bool other than 0/1, a wire type that cannot
// carry its member, an enum number without a member, a repeated map key,
// nesting beyond WireReader::kMaxDepth). A failed decode yields no record:
// the partly filled one is dropped with the exception.
//
// The engine keeps no state; any number of threads may decode and encode at
// once, each with its own reader, writer and records.

#include <string>
#include <string_view>

#include "codec/engine/RecordDescriptor.h"
#include "codec/engine/ValueCodec.h"
#include "codec/engine/WireReader.h"
#include "codec/engine/WireWriter.h"

namespace vyk::codec {

// Reads a whole body as one record of type R. Throws CodecError.
template <class R>
R DecodeRecord(std::string_view body) {
  R record{};
  WireReader reader(body);
  ReadFields(DescriptorOf<R>(), &record, reader);
  return record;
}

// Reads a whole body into an existing record (merging, as a second occurrence
// of a nested field would). Throws CodecError; `record` may then be partly filled.
template <class R>
void MergeRecord(std::string_view body, R& record) {
  WireReader reader(body);
  ReadFields(DescriptorOf<R>(), &record, reader);
}

// Writes one record as a message body (no header, no length prefix).
template <class R>
std::string EncodeRecord(const R& record) {
  std::string out;
  WireWriter writer(out);
  WriteFields(DescriptorOf<R>(), &record, writer);
  return out;
}

}  // namespace vyk::codec
