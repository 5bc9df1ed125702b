/*
 * Parses a table's JSON text and converts its values with checks of kind and integer range. A
 * table gets the document from Parse, finds a field with Member and converts it with one of the To
 * methods; Read chains the last two. Failed checks end in Fail, which puts the table's name before
 * the message.
 */
#include "data/core/JsonTableReader.h"

#include <exception>

#include "core/BoundedJson.h"
#include "core/Utf16.h"

namespace vyk::quillon {

JsonTableReader::Json JsonTableReader::Parse(std::string_view pText) const {
  Json document;
  try {
    document = library::BoundedJson::Parse(pText);
  } catch (const std::exception& failure) {
    // Turns the parser's exception into a JsonTableError, so callers handle one error type for bad
    // text.
    Fail(std::string("the text is not JSON: ") + failure.what());
  }
  if (!document.is_object()) Fail("the text is not an object");
  return document;
}

void JsonTableReader::Fail(const std::string& pWhat) const { throw JsonTableError(table + ": " + pWhat); }

const JsonTableReader::Json* JsonTableReader::Member(const Json& pObject, const char* pName) {
  // As the client's JSON settings match member names: the exact name first, else the first
  // member equal to it regardless of letter case ("PlayerVariableByName" for "playerVariableByName").
  auto found = pObject.find(pName);
  // The object test matters because find also answers end for other kinds of value, and key()
  // throws when iterating those.
  if (found == pObject.end() && pObject.is_object()) {
    for (auto it = pObject.begin(); it != pObject.end(); ++it) {
      if (library::EqualsIgnoreCaseAscii(it.key(), pName)) {
        found = it;
        break;
      }
    }
  }
  return found == pObject.end() || found->is_null() ? nullptr : &*found;
}

int64_t JsonTableReader::ToInt64(const Json& pValue, const std::string& pWhere) const {
  // The unsigned test comes before the signed read, which would wrap: 9223372036854775808 would
  // come out negative.
  if (pValue.is_number_integer() && (pValue.is_number_unsigned() ? pValue.get<uint64_t>() <= INT64_MAX : true)) {
    return pValue.get<int64_t>();
  }
  Fail(pWhere + " is not a 64-bit integer");
}

int32_t JsonTableReader::ToInt32(const Json& pValue, const std::string& pWhere) const {
  if (pValue.is_number_integer()) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would be -1
    // and pass the signed range test. A number written as 5.0 never gets here, since it is held as
    // floating point.
    const bool inRange = pValue.is_number_unsigned() ? pValue.get<uint64_t>() <= INT32_MAX
                                                     : pValue.get<int64_t>() >= INT32_MIN && pValue.get<int64_t>() <= INT32_MAX;
    if (inRange) return static_cast<int32_t>(pValue.get<int64_t>());
  }
  Fail(pWhere + " is not a 32-bit integer");
}

float JsonTableReader::ToSingle(const Json& pValue, const std::string& pWhere) const {
  if (!pValue.is_number()) Fail(pWhere + " is not a number");
  return pValue.get<float>();
}

std::string JsonTableReader::ToText(const Json& pValue, const std::string& pWhere) const {
  if (!pValue.is_string()) Fail(pWhere + " is not a text");
  return pValue.get<std::string>();
}

bool JsonTableReader::ToBoolean(const Json& pValue, const std::string& pWhere) const {
  if (!pValue.is_boolean()) Fail(pWhere + " is not true or false");
  return pValue.get<bool>();
}

// Answers the same node, not a copy, so the document must outlive the reference; ToList does
// likewise.
const JsonTableReader::Json& JsonTableReader::ToObject(const Json& pValue, const std::string& pWhere) const {
  if (!pValue.is_object()) Fail(pWhere + " is not an object");
  return pValue;
}

const JsonTableReader::Json& JsonTableReader::ToList(const Json& pValue, const std::string& pWhere) const {
  if (!pValue.is_array()) Fail(pWhere + " is not a list");
  return pValue;
}

}  // namespace vyk::quillon
