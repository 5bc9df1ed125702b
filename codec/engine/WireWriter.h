#pragma once
// WireWriter: appends Protocol Buffers fields to a byte string, on protozero's
// writer.
//
// Guarantees:
// - Negative int32 values are sign-extended and take ten bytes, as the
//   Protocol Buffers int32 encoding says; nothing is zigzag-encoded or packed.
// - A nested record is written as one length-delimited field, also when its
//   body is empty (protozero drops empty sub-messages; this writer puts the
//   zero-length field back, because a present empty record must stay present).
// - AppendRaw copies already-encoded fields (kept unknown fields) verbatim.
//
// A writer and its nested writers belong to one encode on one thread.

#include <cstdint>
#include <string>
#include <string_view>

#include <protozero/pbf_writer.hpp>

namespace vyk::codec {

class WireWriter {
 public:
  explicit WireWriter(std::string& buffer) : m_writer(buffer), m_buffer(&buffer) {}
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  void WriteInt32(uint32_t number, int32_t value) { m_writer.add_int32(number, value); }
  void WriteInt64(uint32_t number, int64_t value) { m_writer.add_int64(number, value); }
  void WriteBool(uint32_t number, bool value) { m_writer.add_bool(number, value); }
  void WriteFloat(uint32_t number, float value) { m_writer.add_float(number, value); }
  void WriteDouble(uint32_t number, double value) { m_writer.add_double(number, value); }
  void WriteBytes(uint32_t number, std::string_view value) {
    m_writer.add_bytes(number, value.data(), value.size());
  }

  // Writes field `number` as a nested message whose body `body(WireWriter&)`
  // writes.
  template <class Body>
  void WriteNested(uint32_t number, Body&& body) {
    const size_t before = m_buffer->size();
    {
      WireWriter child(*this, number);
      body(child);
    }
    if (m_buffer->size() == before) {
      m_writer.add_bytes(number, "", 0);
    }
  }

  // Appends encoded fields as they are. Safe while this is the innermost open
  // writer: protozero measures a sub-message from the buffer's end when it
  // closes it.
  void AppendRaw(std::string_view bytes) { m_buffer->append(bytes); }

 private:
  WireWriter(WireWriter& parent, uint32_t number)
      : m_writer(parent.m_writer, number), m_buffer(parent.m_buffer) {}

  protozero::pbf_writer m_writer;
  std::string* m_buffer;
};

}  // namespace vyk::codec
