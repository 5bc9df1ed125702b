#pragma once
// StringUtil: the reference hash of the game data. Entities, text ids and filter ids are
// stored and compared as the 32-bit id of their reference text; the data files, the feed's
// database and the scripts carry ids made with this same function, so it is part of those
// formats and must stay bit-identical.
//
// Guarantees:
//   - The hash is the one-at-a-time scheme over the text's UTF-16 code units, computed on a
//     signed 32-bit value with wrap-around arithmetic and arithmetic (sign-copying) right
//     shifts. It differs from the common unsigned form whenever an intermediate value is
//     negative.
//   - The empty text hashes to 0, which means "no reference".
//   - Every overload gives the same id for the same sequence of UTF-16 units. The range forms
//     clamp pStart into 0..length and pEnd into pStart..length first.
//   - Pure functions: callable from any thread, no allocation.

#include <cstdint>
#include <string_view>

namespace vyk::quillon {

class StringUtil {
 public:
  static constexpr char16_t SUBSTITUTION_START = u'{';
  static constexpr char16_t SUBSTITUTION_END = u'}';

  // The id of a UTF-8 text, hashed over its UTF-16 units.
  static int32_t GetStringHash(std::string_view pString);
  // The id of a sequence of UTF-16 units.
  static int32_t GetStringHash(std::u16string_view pString);
  // The id of the units [pStart, pEnd) of a UTF-16 sequence, after clamping.
  static int32_t GetStringHash(std::u16string_view pString, int32_t pStart, int32_t pEnd);

  // One step of the hash, for hashing a text piece by piece: start from 0, apply HashBody to
  // every unit, finish with HashEnd.
  static constexpr int32_t HashBody(int32_t pHash, char16_t pCh) {
    uint32_t h = static_cast<uint32_t>(pHash) + pCh;
    h += h << 10;
    return static_cast<int32_t>(h) ^ (static_cast<int32_t>(h) >> 6);
  }
  // The final mixing.
  static constexpr int32_t HashEnd(int32_t pHash) {
    uint32_t h = static_cast<uint32_t>(pHash);
    h += h << 3;
    int32_t s = static_cast<int32_t>(h);
    s ^= s >> 11;
    h = static_cast<uint32_t>(s);
    h += h << 15;
    return static_cast<int32_t>(h);
  }
};

}  // namespace vyk::quillon
