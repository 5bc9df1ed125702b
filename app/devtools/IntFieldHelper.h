#pragma once
// IntFieldHelper: a whole-number field of the developer pages: a 32-bit Value, the typed Text and
// an optional Validator.
//
//   - SetText stores the text and parses it (ParseText): a text that reads as a decimal 32-bit
//     integer (optional sign, blanks around it allowed) becomes Value; an empty (or never set)
//     text makes Value 0; any other text keeps the last Value.
//   - IsValid: the text reads as an integer and IsExtraValidated accepts it (true without a
//     Validator). An empty text is not valid, though its Value is 0.
//   - Draw: a one-line text field in the current GUI pass (red content while the field is not
//     valid, the colour restored after), whose text is stored and parsed.
//
// Developer tools. Main thread only.

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "platform/engine/GUI.h"

namespace vyk::quillon {

struct IntFieldHelper {
  int32_t Value = 0;
  std::function<bool(int32_t)> Validator;

  const std::string& Text() const {
    static const std::string none;
    return text ? *text : none;
  }
  void SetText(std::string pText) {
    text = std::move(pText);
    ParseText();
  }
  void Set(int32_t pValue) { SetText(std::to_string(pValue)); }
  void ParseText() {
    if (!text || text->empty()) {
      Value = 0;
      return;
    }
    int32_t parsed = 0;
    if (Parse(*text, parsed)) Value = parsed;
  }
  bool IsExtraValidated(int32_t pValue) const { return !Validator || Validator(pValue); }
  bool IsValid() const {
    int32_t parsed = 0;
    return text && Parse(*text, parsed) && IsExtraValidated(parsed);
  }
  void Draw(float pWidth) {
    if (!text) SetText(std::string());
    const engine::Color colour = engine::GUI::contentColor();
    if (!IsValid()) engine::GUI::SetContentColor(engine::Color{1, 0, 0, 1});
    SetText(engine::GUI::TextField(*text, pWidth));
    engine::GUI::SetContentColor(colour);
  }
  // A decimal 32-bit integer with an optional sign and blanks around it; false for anything
  // else, the empty text included.
  static bool Parse(const std::string& pText, int32_t& pOut) {
    const auto first = pText.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = pText.find_last_not_of(" \t\r\n");
    const char* begin = pText.data() + first;
    const char* end = pText.data() + last + 1;
    if (*begin == '+') ++begin;
    if (begin == end) return false;
    int32_t parsed = 0;
    const auto [rest, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || rest != end) return false;
    pOut = parsed;
    return true;
  }

 private:
  std::optional<std::string> text;
};

}  // namespace vyk::quillon
