#pragma once
// ExtensionStore: the fields of a binary document record that the record does
// not know.
//
// Guarantees:
// - Fields are kept exactly as they arrived: field header and value bytes,
//   byte for byte, in order of arrival. Writing the record appends them after
//   its known fields, so a field this client does not understand travels
//   through a decode and an encode unchanged.
// - A record that met no unknown field has an empty store (no allocation).
// - Two stores compare equal when they hold the same bytes.
//
// It does not interpret the kept fields; `Fields()` splits them back into
// (number, wire type, value bytes) for inspection only.
//
// GetExtensionObject(record, createIfMissing) is the store of any document record that has one
// (every record but the two key-value storage records): a record's store always exists, so it
// answers null only for an empty store when createIfMissing is false.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::quillon::network {

class ExtensionStore {
 public:
  struct Field {
    uint32_t number = 0;
    uint8_t wireType = 0;
    // The whole field as it arrived, header included.
    std::string_view raw;
  };

  bool empty() const noexcept { return m_bytes.empty(); }
  // The kept fields, concatenated in arrival order.
  std::string_view Bytes() const noexcept { return m_bytes; }
  // Keeps one complete field (header and value), after the ones kept before.
  void Append(std::string_view wholeField) { m_bytes.append(wholeField); }
  void Clear() noexcept { m_bytes.clear(); }

  // Splits the kept bytes into fields. The bytes were validated when they were
  // kept, so this never fails on a store filled by the codec.
  std::vector<Field> Fields() const {
    std::vector<Field> out;
    size_t pos = 0;
    while (pos < m_bytes.size()) {
      const size_t start = pos;
      const uint64_t header = ReadVarint(pos);
      Field f;
      f.number = static_cast<uint32_t>(header >> 3U);
      f.wireType = static_cast<uint8_t>(header & 7U);
      switch (f.wireType) {
        case 0: ReadVarint(pos); break;
        case 1: pos += 8; break;
        case 2: { const uint64_t len = ReadVarint(pos); pos += static_cast<size_t>(len); break; }
        case 5: pos += 4; break;
        default: pos = m_bytes.size(); break;
      }
      if (pos > m_bytes.size()) pos = m_bytes.size();
      f.raw = std::string_view(m_bytes).substr(start, pos - start);
      out.push_back(f);
    }
    return out;
  }

  bool operator==(const ExtensionStore&) const = default;

 private:
  uint64_t ReadVarint(size_t& pos) const {
    uint64_t value = 0;
    for (unsigned shift = 0; pos < m_bytes.size() && shift < 64; shift += 7) {
      const auto byte = static_cast<uint8_t>(m_bytes[pos++]);
      value |= static_cast<uint64_t>(byte & 0x7FU) << shift;
      if ((byte & 0x80U) == 0) break;
    }
    return value;
  }

  std::string m_bytes;
};

template <class Record>
concept HasExtensionStore = requires(Record& pRecord) {
  { pRecord.Extensions } -> std::same_as<ExtensionStore&>;
};

template <HasExtensionStore Record>
ExtensionStore* GetExtensionObject(Record& pRecord, bool pCreateIfMissing) {
  if (!pCreateIfMissing && pRecord.Extensions.empty()) return nullptr;
  return &pRecord.Extensions;
}

template <HasExtensionStore Record>
const ExtensionStore* GetExtensionObject(const Record& pRecord) {
  return pRecord.Extensions.empty() ? nullptr : &pRecord.Extensions;
}

}  // namespace vyk::quillon::network
