#include "net/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace vyk::quillon::network {

void JsonWriter::Put(char pChar) {
  if (text) {
    text->push_back(pChar);
    return;
  }
  if (used >= capacity) throw JsonBufferFullError();
  bytes[used++] = static_cast<uint8_t>(pChar);
}

void JsonWriter::Put(std::string_view pText) {
  if (text) {
    text->append(pText);
    return;
  }
  if (pText.size() > capacity - used) {
    // The range is filled to its end first: a bounded rendering keeps as much as fits.
    std::memcpy(bytes + used, pText.data(), capacity - used);
    used = capacity;
    throw JsonBufferFullError();
  }
  std::memcpy(bytes + used, pText.data(), pText.size());
  used += pText.size();
}

void JsonWriter::BeforeValue() {
  if (!afterKey && needComma) Put(',');
  afterKey = false;
  needComma = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  Put('{');
  needComma = false;
}

void JsonWriter::EndObject() {
  Put('}');
  needComma = true;
  afterKey = false;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  Put('[');
  needComma = false;
}

void JsonWriter::EndArray() {
  Put(']');
  needComma = true;
  afterKey = false;
}

void JsonWriter::Key(std::string_view pName) {
  if (needComma) Put(',');
  needComma = false;
  String(pName);
  afterKey = false;
  Put(':');
  afterKey = true;
  needComma = false;
}

void JsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void JsonWriter::Bool(bool pValue) {
  BeforeValue();
  Put(pValue ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::Int(int64_t pValue) {
  BeforeValue();
  fmt::format_to_n_result<char*> result{};
  char digits[24];
  result = fmt::format_to_n(digits, sizeof digits, "{}", pValue);
  Put(std::string_view(digits, result.size));
}

void JsonWriter::UInt(uint64_t pValue) {
  BeforeValue();
  char digits[24];
  auto result = fmt::format_to_n(digits, sizeof digits, "{}", pValue);
  Put(std::string_view(digits, result.size));
}

namespace {

template <class F>
void WriteFloating(JsonWriter& pWriter, F pValue, std::string& pScratch) {
  pScratch.clear();
  if (std::isnan(pValue)) {
    pWriter.String("NaN");
    return;
  }
  if (std::isinf(pValue)) {
    pWriter.String(pValue > 0 ? "Infinity" : "-Infinity");
    return;
  }
  fmt::format_to(std::back_inserter(pScratch), "{}", pValue);
  if (pScratch.find_first_of(".eE") == std::string::npos) pScratch += ".0";
  pWriter.RawValue(pScratch);
}

}  // namespace

void JsonWriter::Double(double pValue) {
  std::string scratch;
  WriteFloating(*this, pValue, scratch);
}

void JsonWriter::Float(float pValue) {
  std::string scratch;
  WriteFloating(*this, pValue, scratch);
}

void JsonWriter::RawValue(std::string_view pJson) {
  BeforeValue();
  Put(pJson);
}

void JsonWriter::String(std::string_view pValue) {
  BeforeValue();
  Put('"');
  size_t runStart = 0;
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < pValue.size(); ++i) {
    const auto c = static_cast<unsigned char>(pValue[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    Put(pValue.substr(runStart, i - runStart));
    runStart = i + 1;
    switch (c) {
      case '"': Put("\\\""); break;
      case '\\': Put("\\\\"); break;
      case '\b': Put("\\b"); break;
      case '\f': Put("\\f"); break;
      case '\n': Put("\\n"); break;
      case '\r': Put("\\r"); break;
      case '\t': Put("\\t"); break;
      default: {
        const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        Put(std::string_view(escaped, 6));
      }
    }
  }
  Put(pValue.substr(runStart));
  Put('"');
}

}  // namespace vyk::quillon::network
