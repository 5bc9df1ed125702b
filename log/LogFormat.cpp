/*
 * Wraps text in rich-text tags, with the colour turned into hex text once, at construction.
 */
#include "log/LogFormat.h"


namespace vyk {

LogFormat::LogFormat(std::optional<Colour3> pColour, bool pIsBold, bool pIsItalic, uint32_t pSize)
    : hexColour_(pColour ? pColour->rgbaHexColour() : Colour3::white().rgbaHexColour()),
      isBold_(pIsBold),
      isItalic_(pIsItalic),
      size_(pSize) {}

std::string LogFormat::Apply(std::string_view pText) const {
  std::string s;
  // Colour, bold and italic tags take 39 bytes together, so only a size tag can force a regrowth.
  s.reserve(pText.size() + 48);
  ApplyTo(s, [pText](std::string& pOut) { pOut.append(pText); });
  return s;
}

}  // namespace vyk
