#pragma once
// IntFieldHelper: a whole-number field of the developer pages: a 32-bit Value, its Text and an
// optional validator. Draw shows and edits the text in the current GUI pass and parses it into
// Value when it reads as a 32-bit integer (an empty text reads as 0; any other text keeps the last
// value); IsValid is true when the text reads and the validator (if any) accepts the number.
//
// Developer tools. Main thread only.

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "platform/engine/GUI.h"

namespace vyk::quillon {

struct IntFieldHelper {
  int32_t Value = 0;
  std::string Text;
  std::function<bool(int32_t)> Validator;

  void Set(int32_t pValue) {
    Value = pValue;
    Text = std::to_string(pValue);
  }
  void Draw(float pWidth) {
    Text = engine::GUI::TextField(Text, pWidth);
    int32_t parsed = 0;
    if (Parse(Text, parsed)) Value = parsed;
  }
  bool IsValid() const {
    int32_t parsed = 0;
    return Parse(Text, parsed) && (!Validator || Validator(parsed));
  }
  static bool Parse(const std::string& pText, int32_t& pOut) {
    if (pText.empty()) {
      pOut = 0;
      return true;
    }
    const char* begin = pText.data();
    const char* end = begin + pText.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [rest, error] = std::from_chars(begin, end, pOut);
    return error == std::errc() && rest == end && begin != end;
  }
};

}  // namespace vyk::quillon
