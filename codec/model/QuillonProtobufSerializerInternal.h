#pragma once
// QuillonProtobufSerializerInternal: the codec's type model. It gives every
// type the codec knows its key (an internal number that never leaves the
// process) and encodes or decodes a value by calling the reader or writer of
// the key's type.
//
// Guarantees:
// - `KnownTypes()` holds exactly 348 entries over the 328 keys 20 to 347: the
//   twenty subtypes of the six record families are entered with their base's
//   key, every other type with its own. It is built once, under a once-only
//   initialiser, before the first look-up, and never changes; look-ups and
//   both dispatches may run on many threads at once.
// - `GetKeyImpl` returns -1 for a type outside the table and never a number
//   below 20.
// - `Serialize` / `Deserialize` select the type's writer/reader by key in
//   constant time. A key below 0 or above 347 writes nothing, reads nothing
//   and returns no value, without an error.
// - A value of the wrong type for its key is a cast failure (CodecError)
//   before any byte is written or read; reader and writer errors pass through.
//
// Values travel through the dispatch boxed in std::any (records and values
// alike). Types are identified by their codec name, the name the type table
// gives them ("MapViewData", "GameText::TextData", "pair<int32, string>").
//
// Keys with a reader and writer in this build: the document records (193 to
// 271, all of them), `Test` (191), the plain value
// records 22 to 24 and the map entries of numbers and texts (entries::, see
// EntryPairs.h); the game data records of codec/tables (TableDescriptors.h),
// their record-valued map entries (TableEntryPairs.h) and the eight
// enumerations (field 1 holding the number). Family bases (43, 105, 119, 159)
// travel boxed as std::shared_ptr<Base>; the twenty subtypes (keys 0 to 19, in
// filling order) as std::shared_ptr<Sub>, written and read as the subtype's
// own message only (what the family carries in its subtype field); `BountySaveData`
// (21) can only be read into a given instance, and `JsonDataStorage` (192, boxed as
// std::shared_ptr<JsonDataStorage>) likewise, while its writer always fails (the
// class is abstract). Every other key raises CodecError("... has no codec in this
// build") until its field table is added; `HasCodec(key)` tells which.

#include <any>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "codec/engine/RecordDescriptor.h"
#include "codec/engine/WireReader.h"
#include "codec/engine/WireWriter.h"

namespace vyk::quillon::serialization {

class QuillonProtobufSerializerInternal {
 public:
  static constexpr int32_t kKeyCount = 348;
  static constexpr size_t kKnownTypeCount = 348;

  // The type table: codec type name -> key.
  static const std::unordered_map<std::string_view, int32_t>& KnownTypes();

  static int32_t GetKeyImpl(std::string_view typeName);
  template <class T>
  static int32_t GetKeyImpl() {
    return GetKeyImpl(vyk::codec::DescriptorOf<T>().name);
  }

  // The type a key reads and writes: keys 0 to 19 name the twenty subtypes,
  // 20 to 347 the table's own types. Empty for any other number.
  static std::string_view TypeNameOfKey(int32_t key) noexcept;

  // Whether the reader and writer of `key` exist in this build.
  static bool HasCodec(int32_t key) noexcept;

  // Writes `value` (a boxed value of the key's type) as a message body.
  static void Serialize(int32_t key, const std::any& value, vyk::codec::WireWriter& writer);

  // Reads the rest of `reader` as one value of the key's type, into `existing`
  // when it holds one (a boxed value of that type), else into a new value.
  static std::any Deserialize(int32_t key, std::any existing, vyk::codec::WireReader& reader);
};

}  // namespace vyk::quillon::serialization
