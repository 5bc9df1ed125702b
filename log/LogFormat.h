#pragma once
// LogFormat: the immutable rich-text format that wraps every line of a log filter.
//
// A format with no colour is white (#FFFFFFFF). A size of 0 writes no size tag.
// Wrapping order, from the outside in: size, italic, bold, colour; so
//   LogFormat(Colour3::white(), true, true, 16).Apply("hello") ==
//   "<size=16><i><b><color=#FFFFFFFF>hello</color></b></i></size>"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "log/Colour3.h"

namespace vyk {

class LogFormat {
 public:
  explicit LogFormat(std::optional<Colour3> pColour = std::nullopt, bool pIsBold = false,
                     bool pIsItalic = false, uint32_t pSize = 0);

  const std::string& hexColour() const { return hexColour_; }
  bool isBold() const { return isBold_; }
  bool isItalic() const { return isItalic_; }
  uint32_t size() const { return size_; }

  // The text wrapped in this format's tags.
  std::string Apply(std::string_view pText) const;
  // Appends the same wrapped text to pOut, the inner text written by pWriteInner(pOut):
  // one pass, no intermediate strings.
  template <class Writer>
  void ApplyTo(std::string& pOut, Writer&& pWriteInner) const {
    if (size_ != 0) {
      pOut.append("<size=");
      pOut.append(std::to_string(size_));
      pOut.push_back('>');
    }
    if (isItalic_) pOut.append("<i>");
    if (isBold_) pOut.append("<b>");
    pOut.append("<color=");
    pOut.append(hexColour_);
    pOut.push_back('>');
    pWriteInner(pOut);
    pOut.append("</color>");
    if (isBold_) pOut.append("</b>");
    if (isItalic_) pOut.append("</i>");
    if (size_ != 0) pOut.append("</size>");
  }

  friend bool operator==(const LogFormat&, const LogFormat&) = default;

 private:
  std::string hexColour_;
  bool isBold_;
  bool isItalic_;
  uint32_t size_;
};

}  // namespace vyk
