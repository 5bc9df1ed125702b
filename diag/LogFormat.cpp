/*
 * Wraps a text in rich-text tags from the inside out: colour, bold, italic, then size, with white
 * standing in for an absent colour.
 */
#include "diag/LogFormat.h"

#include <fmt/format.h>

namespace vyk {

LogFormat::LogFormat(std::optional<Colour3> pColour, bool pIsBold, bool pIsItalic, uint32_t pSize)
    : hexColour_(pColour ? pColour->rgbaHexColour() : Colour3::white().rgbaHexColour()),
      isBold_(pIsBold),
      isItalic_(pIsItalic),
      size_(pSize) {}

std::string LogFormat::Apply(std::string_view pText) const {
  std::string s = fmt::format("<color={}>{}</color>", hexColour_, pText);
  if (isBold_) s = "<b>" + s + "</b>";
  if (isItalic_) s = "<i>" + s + "</i>";
  // Size 0 means no size tag, so the surrounding text's size applies.
  if (size_ != 0) s = fmt::format("<size={}>{}</size>", size_, s);
  return s;
}

}  // namespace vyk
