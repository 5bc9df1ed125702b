#pragma once

// Tokenizer of lottery formulas. Stateless: every operation is static and any thread may call it.
//
// At the start of the remaining text the readers are tried in this order, the first token wins
// and blanks, tabs and line breaks after it are dropped: brackets "(", ")", ":", "[", "]"; the
// operator words "and", "or", "mul", "xmul" (only when no letter, digit or "_" follows, so
// "order" and "android" are identifiers), then "<>"; a run of digits and "." (`Integer` when it
// is a signed 32-bit integer, else `Decimal`); an identifier (a letter, then letters, digits and
// "_"). A text that no reader accepts, including one that begins with a blank, throws
// `LotteryException`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery/Token.h"

namespace vyk::quillon::lottery {

class LotteryLexer {
 public:
  // The tokens of the text, in order.
  static std::vector<Token> TokenizeString(std::string_view pText);
  // The texts of the identifier tokens, in order, repeats kept.
  static std::vector<std::string> ReadIdentifiers(std::string_view pText);

  // The readers; each looks at the start of pText and, on a token, sets pRest to what follows it.
  static std::optional<Token> ReadParentesisBrackets(std::string_view pText, std::string_view& pRest);
  static std::optional<Token> ReadOperators(std::string_view pText, std::string_view& pRest);
  static std::optional<Token> ReadOperator(std::string_view pText, std::string_view pOperator, TokenType pType,
                                           bool pConsiderNextCharacter, std::string_view& pRest);
  static std::optional<Token> ReadNumber(std::string_view pText, std::string_view& pRest);
  static std::optional<Token> ReadIdentifier(std::string_view pText, std::string_view& pRest);
  static std::string_view DropWhiteSpace(std::string_view pText);
  static bool IsIdentifierCharacter(char pCharacter);
};

}  // namespace vyk::quillon::lottery
