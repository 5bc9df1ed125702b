// The per-language bad-word file ("BadWords_<lang>.bytes") as the chat filter reads it.
//
// Properties: reading never fails other than with BadWordsFormatError; a list that was read
// writes back to bytes that read as the same list (write -> read is the identity on what
// reading can produce).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/BadWordsData.h"
#include "fuzz/FuzzSupport.h"

using vyk::library::BadWordsData;
using vyk::library::BadWordsFormatError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);
  BadWordsData first;
  try {
    first = BadWordsData::Deserialize(bytes);
  } catch (const BadWordsFormatError&) {
    return 0;
  }
  const std::string written = first.Serialize();
  BadWordsData second;
  try {
    second = BadWordsData::Deserialize(written);
  } catch (const BadWordsFormatError& e) {
    VYK_FUZZ_FAIL("a written list does not read back: ", e.what());
  }
  VYK_FUZZ_CHECK(second == first, "write -> read changed the list");
  VYK_FUZZ_CHECK(second.Serialize() == written, "writing is not stable");
  return 0;
}
