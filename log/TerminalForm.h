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
// An error line (pError) is red as a whole on a terminal: the colour tags of its filter are
// dropped, bold and italic kept.
//
// Colour is wanted on a stream that is a terminal, unless NO_COLOR is set to anything but the
// empty text or TERM is "dumb" (ColourWanted; asked once per stream and process).
//
// Thread safety: pure functions.
//
//   std::fputs(TerminalForm::Render(line, TerminalForm::ColourWanted(stderr)).c_str(), stderr);

#include <cstdio>
#include <string>
#include <string_view>

namespace vyk {

class TerminalForm {
 public:
  TerminalForm() = delete;

  // The line in terminal form (pColour) or stripped of its format tags.
  static std::string Render(std::string_view pLine, bool pColour, bool pError = false);
  // Appends the rendered line to pOut (no allocation when pOut has room).
  static void RenderTo(std::string& pOut, std::string_view pLine, bool pColour, bool pError = false);
  // Whether colour suits the stream (standard output or standard error; see above).
  static bool ColourWanted(std::FILE* pStream);
  // The rule of ColourWanted on given facts: a terminal, and the NO_COLOR and TERM values
  // (null when unset).
  static bool ColourWantedFor(bool pIsTerminal, const char* pNoColor, const char* pTerm);
};

}  // namespace vyk
