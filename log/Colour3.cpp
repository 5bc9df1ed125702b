/*
 * Builds the spellings in the constructor; rgbaHexColour_ is made from rgbHexColour_, so the class
 * must keep declaring rgbHexColour_ first.
 */
#include "log/Colour3.h"

#include <fmt/format.h>

namespace vyk {

Colour3::Colour3(uint8_t pRed, uint8_t pGreen, uint8_t pBlue)
    : red_(pRed),
      green_(pGreen),
      blue_(pBlue),
      rgbHexColour_(fmt::format("#{:02X}{:02X}{:02X}", pRed, pGreen, pBlue)),
      rgbaHexColour_(rgbHexColour_ + "FF") {}

const Colour3& Colour3::white() {
  static const Colour3 kWhite(255, 255, 255);
  return kWhite;
}

}  // namespace vyk
