/*
 * Wraps the shared string hash so that a zero result becomes a ZeroHashError instead of an id.
 * Both overloads apply the same check, one for each text encoding.
 */
#include "records/CSVToJSONUtil.h"

#include <string>

#include "core/Utf16.h"
#include "records/StringUtil.h"

namespace vyk::quillon {

namespace {

[[noreturn]] void ThrowZeroHash(std::string_view pText) {
  throw ZeroHashError("GetStringHash just hashed something to 0! This can't happen, we use it as a default. "
                      "Thing hashed: [" +
                      std::string(pText) + "] if this is empty, we cannot use it as an ID, give it a name!");
}

}  // namespace

int32_t CSVToJSONUtil::GetStringHash(std::string_view pString) {
  const int32_t hash = StringUtil::GetStringHash(pString);
  if (hash == 0) ThrowZeroHash(pString);
  return hash;
}

int32_t CSVToJSONUtil::GetStringHash(std::u16string_view pString) {
  const int32_t hash = StringUtil::GetStringHash(pString);
  // The exception message is a narrow string, so the text is converted here, on the failure path
  // alone.
  if (hash == 0) ThrowZeroHash(library::FromUtf16(pString));
  return hash;
}

}  // namespace vyk::quillon
