/*
 * Reads, writes and visits a record of any type by walking its descriptor, leaving the
 * member-specific work to the function pointers in each FieldDescriptor. Records arrive as void
 * pointers, so the descriptor passed in has to belong to the record's real type. A CodecError
 * raised by a member's function gains the record and member name before it travels on. The
 * remaining functions format the errors for broken rules.
 */
#include "codec/engine/RecordCodec.h"

#include <fmt/format.h>

namespace vyk::codec {

// fieldStart has to point at this field's header in the reader's own buffer, because an unknown
// field is kept as the raw bytes from there to the position after its value.
void ReadField(const RecordDescriptor& descriptor, void* record, const WireReader::FieldHeader& header,
               const char* fieldStart, WireReader& reader) {
  if (const FieldDescriptor* field = descriptor.Find(header.number)) {
    try {
      field->read(record, header.wire, reader, *field);
    } catch (CodecError& error) {
      // Caught by reference and rethrown with a bare throw, the same exception object moves
      // outwards and collects names from the innermost record first.
      error.AddContext(descriptor.name, field->member);
      throw;
    }
    return;
  }
  // The value is consumed whether or not it is kept; otherwise the next header would be read from
  // the middle of it.
  reader.SkipValue(header.wire);
  if (descriptor.extensions != nullptr) {
    descriptor.extensions(record)->Append(
        std::string_view(fieldStart, static_cast<size_t>(reader.Position() - fieldStart)));
  }
}

void ReadFields(const RecordDescriptor& descriptor, void* record, WireReader& reader) {
  while (!reader.AtEnd()) {
    const char* start = reader.Position();
    const WireReader::FieldHeader header = reader.ReadFieldHeader();
    ReadField(descriptor, record, header, start, reader);
  }
}

void WriteFields(const RecordDescriptor& descriptor, const void* record, WireWriter& writer) {
  for (const FieldDescriptor& field : descriptor.fields) {
    try {
      field.write(record, writer, field);
    } catch (CodecError& error) {
      error.AddContext(descriptor.name, field.member);
      throw;
    }
  }
  // Kept bytes go out last even when their number is lower: known fields 1 and 3 with a kept field
  // 2 come out as 1, 3, 2.
  if (descriptor.extensionsConst != nullptr) {
    const auto* store = descriptor.extensionsConst(record);
    if (!store->empty()) {
      writer.AppendRaw(store->Bytes());
    }
  }
}

void VisitFields(const RecordDescriptor& descriptor, const void* record, ValueVisitor& visitor) {
  for (const FieldDescriptor& field : descriptor.fields) {
    // A member without a visit function is passed over silently, and kept unknown fields are not
    // reported either.
    if (field.visit == nullptr) continue;
    try {
      field.visit(record, visitor, field);
    } catch (CodecError& error) {
      error.AddContext(descriptor.name, field.member);
      throw;
    }
  }
}

// The check comes before the increment because no destructor runs for an object whose constructor
// threw, so a refused level leaves depth unchanged. A depth of kMaxDepth - 1 is still accepted and
// becomes kMaxDepth.
VisitLevel::VisitLevel(ValueVisitor& pVisitor) : visitor(pVisitor) {
  if (visitor.depth >= WireReader::kMaxDepth) {
    throw CodecError(fmt::format("nesting deeper than {} levels", WireReader::kMaxDepth));
  }
  ++visitor.depth;
}

namespace detail {

void ThrowWireMismatch(const FieldContext& field, WireType actual, WireType expected) {
  throw CodecError(fmt::format("field {} arrived as {} but its member needs {}", field.number,
                               WireTypeName(actual), WireTypeName(expected)));
}

void ThrowBadBool(uint64_t value) {
  throw CodecError(fmt::format("bool member holds {}; only 0 and 1 are allowed", value));
}

void ThrowBadEnum(std::string_view enumName, int64_t value, bool writing) {
  throw CodecError(fmt::format("{} has no member numbered {}{}", enumName, value,
                               writing ? " (refused on writing)" : ""));
}

void ThrowDuplicateKey() {
  throw CodecError("map entry repeats a key that the map already holds");
}

void ThrowMissingKey() {
  throw CodecError("map entry has no key");
}

void ThrowAbsentElement() {
  throw CodecError("absent value: a list element is missing");
}

}  // namespace detail

}  // namespace vyk::codec

#include "codec/engine/RecordFamily.h"

namespace vyk::codec::detail {

void ThrowUnexpectedSubtype(std::string_view family, std::string_view expected) {
  throw CodecError(fmt::format("unexpected subtype: a {} value is no exact {}", family, expected));
}

void ThrowCannotCreate(std::string_view type) {
  throw CodecError(fmt::format("cannot create a {}", type));
}

void ThrowTwoSubtypes(std::string_view family, uint32_t first, uint32_t second) {
  throw CodecError(fmt::format("a {} message names two subtypes (fields {} and {})", family, first, second));
}

void ThrowInvalidCast(std::string_view family, std::string_view declared) {
  throw CodecError(
      fmt::format("invalid cast: the {} message names no {}", family, declared));
}

}  // namespace vyk::codec::detail
