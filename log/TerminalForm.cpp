/*
 * Rewrites a tagged log line for a terminal in one left-to-right pass. Recognised tags become
 * escape sequences, or vanish when colour is off, while control characters other than newline and
 * tab become visible text. RenderTo keeps the open tags on a fixed-size stack: an opening tag is
 * pushed, a closing tag removes the innermost entry of its kind, and ApplyStyles then writes the
 * whole remaining state anew. Whether colour suits a stream is decided separately, from the stream
 * and the environment.
 */
#include "log/TerminalForm.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vyk {
namespace {

constexpr std::string_view RESET = "\x1b[0m";
// Styles nest at most this deep; deeper opening tags stay text.
constexpr size_t MAX_DEPTH = 16;

// One open tag on the stack. The components matter for Colour only; Size has no terminal form and
// is tracked just so that its closing tag finds a partner.
struct Style {
  enum Kind : uint8_t { Colour, Bold, Italic, Size };
  Kind kind;
  uint8_t r = 0, g = 0, b = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters unchecked, so the caller must have verified the length first.
bool ParseHexByte(std::string_view pText, uint8_t& pOut) {
  const int hi = HexDigit(pText[0]);
  const int lo = HexDigit(pText[1]);
  if (hi < 0 || lo < 0) return false;
  pOut = static_cast<uint8_t>(hi * 16 + lo);
  return true;
}

// The opening tag at the start of pText, as a style; its length in pLength.
bool ParseOpening(std::string_view pText, Style& pStyle, size_t& pLength) {
  if (pText.starts_with("<b>")) {
    pStyle = Style{Style::Bold};
    pLength = 3;
    return true;
  }
  if (pText.starts_with("<i>")) {
    pStyle = Style{Style::Italic};
    pLength = 3;
    return true;
  }
  if (pText.starts_with("<color=#")) {
    const size_t close = pText.find('>', 8);
    if (close == std::string_view::npos) return false;
    const std::string_view hex = pText.substr(8, close - 8);
    // For "<color=#FF8000>" close is 14, which leaves six digits and a tag length of 15. Any other
    // digit count makes the tag plain text.
    if (hex.size() != 6 && hex.size() != 8) return false;
    Style style{Style::Colour};
    // Alpha is parsed only to reject bad digits; its value is dropped.
    uint8_t alpha = 0;
    if (!ParseHexByte(hex.substr(0, 2), style.r) || !ParseHexByte(hex.substr(2, 2), style.g) ||
        !ParseHexByte(hex.substr(4, 2), style.b) || (hex.size() == 8 && !ParseHexByte(hex.substr(6, 2), alpha))) {
      return false;
    }
    pStyle = style;
    pLength = close + 1;
    return true;
  }
  if (pText.starts_with("<size=")) {
    // The bound of 16 admits at most ten digits, enough for any 32-bit size; an eleventh digit
    // leaves the tag as text.
    size_t i = 6;
    while (i < pText.size() && i < 16 && pText[i] >= '0' && pText[i] <= '9') ++i;
    if (i == 6 || i >= pText.size() || pText[i] != '>') return false;
    pStyle = Style{Style::Size};
    pLength = i + 1;
    return true;
  }
  return false;
}

bool ParseClosing(std::string_view pText, Style::Kind& pKind, size_t& pLength) {
  static constexpr std::array<std::pair<std::string_view, Style::Kind>, 4> tags = {{
      {"</color>", Style::Colour}, {"</b>", Style::Bold}, {"</i>", Style::Italic}, {"</size>", Style::Size}}};
  for (const auto& [tag, kind] : tags) {
    if (pText.starts_with(tag)) {
      pKind = kind;
      pLength = tag.size();
      return true;
    }
  }
  return false;
}

// Holds three digits at most, which suffices for the byte values passed in. The tens test looks at
// the whole value, so 205 keeps its middle zero.
void AppendNumber(std::string& pOut, unsigned pValue) {
  char digits[3];
  int n = 0;
  if (pValue >= 100) digits[n++] = static_cast<char>('0' + pValue / 100);
  if (pValue >= 10) digits[n++] = static_cast<char>('0' + pValue / 10 % 10);
  digits[n++] = static_cast<char>('0' + pValue % 10);
  pOut.append(digits, static_cast<size_t>(n));
}

// The bytes that end a plain run: the start of a tag, the controls that are escaped, and the
// lead byte of the C1 controls.
constexpr std::array<bool, 256> MakeSpecialBytes() {
  std::array<bool, 256> special{};
  for (int c = 0; c < 0x20; ++c) special[static_cast<size_t>(c)] = c != '\n' && c != '\t';
  special['<'] = true;
  special[0x7F] = true;
  special[0xC2] = true;
  return special;
}
constexpr std::array<bool, 256> SPECIAL_BYTES = MakeSpecialBytes();

constexpr Style ERROR_RED{Style::Colour, 0xFF, 0x55, 0x55};

// Writes the escape sequences of the styles in force (an error's red over every colour).
void ApplyStyles(std::string& pOut, const std::array<Style, MAX_DEPTH>& pStack, size_t pDepth, bool pError) {
  // A reset comes first because the sequences only add styles; without it a closed bold or colour
  // would linger.
  pOut.append(RESET);
  bool bold = false;
  bool italic = false;
  const Style* colour = nullptr;
  for (size_t i = 0; i < pDepth; ++i) {
    if (pStack[i].kind == Style::Bold) bold = true;
    if (pStack[i].kind == Style::Italic) italic = true;
    // Later entries overwrite earlier ones, so the innermost open colour wins.
    if (pStack[i].kind == Style::Colour) colour = &pStack[i];
  }
  if (pError) colour = &ERROR_RED;
  if (bold) pOut.append("\x1b[1m");
  if (italic) pOut.append("\x1b[3m");
  if (colour != nullptr) {
    pOut.append("\x1b[38;2;", 7);
    AppendNumber(pOut, colour->r);
    pOut.push_back(';');
    AppendNumber(pOut, colour->g);
    pOut.push_back(';');
    AppendNumber(pOut, colour->b);
    pOut.push_back('m');
  }
}

constexpr char HEX[] = "0123456789ABCDEF";

}  // namespace

void TerminalForm::RenderTo(std::string& pOut, std::string_view pLine, bool pColour, bool pError) {
  std::array<Style, MAX_DEPTH> stack{};
  size_t depth = 0;
  bool styled = false;
  if (pColour && pError) {
    // An error line turns red before its first byte, even if it holds no tags.
    ApplyStyles(pOut, stack, depth, true);
    styled = true;
  }
  size_t i = 0;
  const size_t n = pLine.size();
  while (i < n) {
    // Plain runs are copied in one go.
    size_t run = i;
    const char* data = pLine.data();
    while (run < n && !SPECIAL_BYTES[static_cast<unsigned char>(data[run])]) ++run;
    pOut.append(pLine.data() + i, run - i);
    i = run;
    if (i >= n) break;
    const auto c = static_cast<unsigned char>(pLine[i]);
    if (c == '<') {
      const std::string_view rest = pLine.substr(i);
      Style style{};
      Style::Kind kind{};
      size_t length = 0;
      // With the stack full the opening tag is not parsed and falls through to be written as text;
      // its closing tag then ends an outer style of the same kind, if one is open.
      if (depth < MAX_DEPTH && ParseOpening(rest, style, length)) {
        stack[depth++] = style;
        // The push above happens without colour too, since closing tags are stripped only when
        // they match an open entry.
        if (pColour && style.kind != Style::Size) {
          ApplyStyles(pOut, stack, depth, pError);
          styled = true;
        }
        i += length;
        continue;
      }
      if (ParseClosing(rest, kind, length)) {
        // The innermost open style of that kind ends; with none open the tag is text.
        size_t at = depth;
        while (at > 0 && stack[at - 1].kind != kind) --at;
        if (at > 0) {
          // Closes the gap so that overlapping tags work: in "<b><color=#FF8000>x</b>y" the bold
          // entry at 0 goes, the colour moves down to 0, and y stays coloured but not bold.
          for (size_t k = at - 1; k + 1 < depth; ++k) stack[k] = stack[k + 1];
          --depth;
          if (pColour && kind != Style::Size) ApplyStyles(pOut, stack, depth, pError);
          i += length;
          continue;
        }
      }
      // Only the bracket is consumed; scanning resumes right behind it, so control bytes inside a
      // would-be tag are still escaped.
      pOut.push_back('<');
      ++i;
      continue;
    }
    if (c == 0xC2) {
      // U+0080..U+009F are the C1 controls; any other two-byte character is text.
      if (i + 1 < n) {
        const auto next = static_cast<unsigned char>(pLine[i + 1]);
        if (next >= 0x80 && next <= 0x9F) {
          pOut.append("\\u00");
          pOut.push_back(HEX[next >> 4]);
          pOut.push_back(HEX[next & 0xF]);
          i += 2;
          continue;
        }
      }
      pOut.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // The remaining special bytes are single controls: escape, 0x1B, is written as the four
    // characters "\x1B".
    pOut.append("\\x");
    pOut.push_back(HEX[c >> 4]);
    pOut.push_back(HEX[c & 0xF]);
    ++i;
  }
  // Keeps styles from leaking into later output; a line that never wrote a sequence gets no extra
  // bytes.
  if (pColour && styled) pOut.append(RESET);
}

std::string TerminalForm::Render(std::string_view pLine, bool pColour, bool pError) {
  std::string out;
  out.reserve(pLine.size() + 16);
  RenderTo(out, pLine, pColour, pError);
  return out;
}

// An empty NO_COLOR counts as unset, and a missing TERM does not rule colour out.
bool TerminalForm::ColourWantedFor(bool pIsTerminal, const char* pNoColor, const char* pTerm) {
  if (!pIsTerminal) return false;
  if (pNoColor != nullptr && pNoColor[0] != '\0') return false;
  return pTerm == nullptr || std::strcmp(pTerm, "dumb") != 0;
}

bool TerminalForm::ColourWanted(std::FILE* pStream) {
  const auto ask = [](std::FILE* pFile) {
    return ColourWantedFor(isatty(fileno(pFile)) == 1, std::getenv("NO_COLOR"), std::getenv("TERM"));
  };
  if (pStream == stdout) {
    // The answer is taken once, on first use, and kept for the process, so later changes to the
    // environment or a redirection go unnoticed. Streams other than the two standard ones are
    // asked on every call.
    static const bool wanted = ask(stdout);
    return wanted;
  }
  if (pStream == stderr) {
    static const bool wanted = ask(stderr);
    return wanted;
  }
  return ask(pStream);
}

}  // namespace vyk
