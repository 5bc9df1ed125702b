#pragma once
// Colour3: an immutable 8-bit RGB colour with its two hexadecimal spellings.
//
// The spellings are fixed at construction: rgbHexColour() is "#RRGGBB" and
// rgbaHexColour() is "#RRGGBBFF" (always opaque), both with upper-case digits.
// They are what the rich-text colour tag of a log line carries.

#include <cstdint>
#include <string>

namespace vyk {

class Colour3 {
 public:
  Colour3(uint8_t pRed, uint8_t pGreen, uint8_t pBlue);

  static const Colour3& white();

  uint8_t red() const { return red_; }
  uint8_t green() const { return green_; }
  uint8_t blue() const { return blue_; }
  const std::string& rgbHexColour() const { return rgbHexColour_; }
  const std::string& rgbaHexColour() const { return rgbaHexColour_; }

  friend bool operator==(const Colour3& pA, const Colour3& pB) {
    return pA.red_ == pB.red_ && pA.green_ == pB.green_ && pA.blue_ == pB.blue_;
  }

 private:
  uint8_t red_;
  uint8_t green_;
  uint8_t blue_;
  std::string rgbHexColour_;
  std::string rgbaHexColour_;
};

}  // namespace vyk
