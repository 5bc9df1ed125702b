#pragma once
// JsonTableReader: the reading of game data tables kept as JSON text (player variables, neutral
// armies, effect loadouts, ...). Member names are lower-case-first and matched regardless of
// letter case (an exact match wins); members a table does not know are ignored; an absent or
// null member keeps its default.
//
// Guarantees: nesting is bounded by the JSON reader (core/BoundedJson.h); malformed text, a
// member of the wrong kind or a number out of its type's range throws JsonTableError naming the
// table and the member path. Nothing is returned half-read.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vyk::quillon {

class JsonTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonTableReader {
 public:
  using Json = nlohmann::ordered_json;

  // pTable names the table in every error.
  explicit JsonTableReader(std::string pTable) : table(std::move(pTable)) {}

  // The document; fails unless it is an object.
  Json Parse(std::string_view pText) const;
  [[noreturn]] void Fail(const std::string& pWhat) const;

  // The member, null when absent or null.
  static const Json* Member(const Json& pObject, const char* pName);
  int32_t ToInt32(const Json& pValue, const std::string& pWhere) const;
  int64_t ToInt64(const Json& pValue, const std::string& pWhere) const;
  float ToSingle(const Json& pValue, const std::string& pWhere) const;
  std::string ToText(const Json& pValue, const std::string& pWhere) const;
  bool ToBoolean(const Json& pValue, const std::string& pWhere) const;
  const Json& ToObject(const Json& pValue, const std::string& pWhere) const;
  const Json& ToList(const Json& pValue, const std::string& pWhere) const;

  // Reads an optional member into pTarget with one of the conversions above.
  template <class T, class Convert>
  void Read(const Json& pObject, const char* pName, const std::string& pWhere, T& pTarget, Convert pConvert) const {
    if (const Json* value = Member(pObject, pName)) pTarget = (this->*pConvert)(*value, pWhere + "." + pName);
  }

 private:
  std::string table;
};

}  // namespace vyk::quillon
