#pragma once
// CSVToJSONUtil: the reference id of the game data. Every entity is named in the design
// tables by a reference text and stored under the 32-bit id made from it; the data build and
// the running game make the id with this one function, so the two always agree.
//
// Guarantees:
//   - GetStringHash is StringUtil::GetStringHash of the text exactly as given (no trimming,
//     no case folding), and never 0: 0 means "no reference" throughout the game data, so a
//     text that hashes to 0 (the empty text always does) fails with ZeroHashError.
//   - Pure and without state: callable from any thread; no allocation unless it fails.
//
//   int32_t id = CSVToJSONUtil::GetStringHash("Food");   // 1866040071

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace vyk::quillon {

// A reference text whose id would be 0.
class ZeroHashError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class CSVToJSONUtil {
 public:
  static int32_t GetStringHash(std::string_view pString);
  static int32_t GetStringHash(std::u16string_view pString);
};

}  // namespace vyk::quillon
