#pragma once
// JsonWriter: the compact JSON writer of the wire codec.
//
// It writes straight into its target, either a growing std::string or a fixed byte range (the
// transport's send buffer). A fixed range that is too small makes the writing call throw
// JsonBufferFullError; what was written before stays in the range and is meaningless.
//
// Output rules (the server reads exactly this form):
//   - no blanks, no line breaks;
//   - strings escape only what JSON requires: quote, backslash and control characters
//     (\b \f \n \r \t by their short forms, the others as \u00xx); everything else goes out
//     as the UTF-8 bytes it is;
//   - doubles and floats in their shortest round-trip form, ".0" added to a whole value;
//     NaN and the infinities as the strings "NaN", "Infinity" and "-Infinity";
//   - with RedactSecrets() set, members described as secret are written as "***" (the message
//     log uses it, so session keys and tokens never reach a log).
//
// Not thread safe: one writer per call.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vyk::quillon::network {

class JsonBufferFullError : public std::runtime_error {
 public:
  JsonBufferFullError() : std::runtime_error("Memory stream is not expandable.") {}
};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& pTarget) : text(&pTarget) {}
  JsonWriter(uint8_t* pBuffer, size_t pCapacity) : bytes(pBuffer), capacity(pCapacity) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view pName);

  void Null();
  void Bool(bool pValue);
  void Int(int64_t pValue);
  void UInt(uint64_t pValue);
  void Double(double pValue);
  void Float(float pValue);
  void String(std::string_view pValue);
  // A complete JSON value, written as given.
  void RawValue(std::string_view pJson);

  // Bytes written so far.
  size_t Size() const { return text ? text->size() : used; }

  bool RedactSecrets() const { return redactSecrets; }
  void SetRedactSecrets(bool pRedact) { redactSecrets = pRedact; }

 private:
  void BeforeValue();
  void Put(char pChar);
  void Put(std::string_view pText);

  std::string* text = nullptr;
  uint8_t* bytes = nullptr;
  size_t capacity = 0;
  size_t used = 0;
  bool needComma = false;
  bool afterKey = false;
  bool redactSecrets = false;
};

}  // namespace vyk::quillon::network
