#pragma once
// TerminalForm: how a formatted log line is shown on a terminal or written to a plain stream.
//
// Log lines carry the rich-text tags of their filter's format. A terminal shows them as
// colour: <color=#RRGGBB> and <color=#RRGGBBAA> become 24-bit foreground colours (the alpha
// is ignored), <b> bold, <i> italic; <size=N> has no terminal form and is dropped. A plain
// stream (a file, a pipe) gets the same text with those tags stripped. Closing tags
// (</color>, </b>, </i>, </size>) end their style; styles nest, so an outer colour comes back
// after an inner one closes. Every other tag, a malformed one, or a closing tag with nothing
// open stays text as it is. The line ends with every style reset.
//
// Control characters never reach the stream as themselves: C0 controls other than line
// feed and tab, DEL, and the C1 controls (U+0080 to U+009F) are written as escapes
// (\x1B, \x7F, \u009B), so text from outside (a server message, another player's name)
// can neither move the cursor nor change the terminal's state. Invalid UTF-8 is kept
// byte for byte apart from those escapes.
//
// Thread safety: pure functions.
//
//   std::fputs(TerminalForm::Render(line, TerminalForm::StandardErrorIsTerminal()).c_str(), stderr);

#include <string>
#include <string_view>

namespace vyk {

class TerminalForm {
 public:
  TerminalForm() = delete;

  // The line in terminal form (pColour) or stripped of its format tags.
  static std::string Render(std::string_view pLine, bool pColour);
  // Appends the rendered line to pOut (no allocation when pOut has room).
  static void RenderTo(std::string& pOut, std::string_view pLine, bool pColour);
  // Whether standard error is a terminal (asked once per process).
  static bool StandardErrorIsTerminal();
};

}  // namespace vyk
