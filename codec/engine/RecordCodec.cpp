#include "codec/engine/RecordCodec.h"

#include <fmt/format.h>

namespace vyk::codec {

void ReadFields(const RecordDescriptor& descriptor, void* record, WireReader& reader) {
  while (!reader.AtEnd()) {
    const char* start = reader.Position();
    const WireReader::FieldHeader header = reader.ReadFieldHeader();
    if (const FieldDescriptor* field = descriptor.Find(header.number)) {
      try {
        field->read(record, header.wire, reader, *field);
      } catch (CodecError& error) {
        error.AddContext(descriptor.name, field->member);
        throw;
      }
      continue;
    }
    reader.SkipValue(header.wire);
    if (descriptor.extensions != nullptr) {
      descriptor.extensions(record)->Append(
          std::string_view(start, static_cast<size_t>(reader.Position() - start)));
    }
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
  if (descriptor.extensionsConst != nullptr) {
    const auto* store = descriptor.extensionsConst(record);
    if (!store->empty()) {
      writer.AppendRaw(store->Bytes());
    }
  }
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

}  // namespace detail

}  // namespace vyk::codec
