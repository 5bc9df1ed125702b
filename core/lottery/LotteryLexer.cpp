/*
 * Cuts a formula into tokens by asking a fixed series of readers about the start of the remaining
 * text. A reader either declines with nullopt, leaving the rest untouched, or returns a token and
 * hands back the text after it, from which the loop continues. Only the number reader throws by
 * itself; text that all readers decline is reported by the loop. The views point into the caller's
 * text, while each token owns a copy of its characters.
 */
#include "core/lottery/LotteryLexer.h"

#include "core/StringFormat.h"
#include "core/lottery/LotteryException.h"

namespace vyk::quillon::lottery {

namespace {

bool IsLetter(char pCharacter) {
  return (pCharacter >= 'a' && pCharacter <= 'z') || (pCharacter >= 'A' && pCharacter <= 'Z');
}

bool IsDigit(char pCharacter) { return pCharacter >= '0' && pCharacter <= '9'; }

}  // namespace

std::vector<Token> LotteryLexer::TokenizeString(std::string_view pText) {
  std::vector<Token> tokens;
  std::string_view text = pText;
  while (!text.empty()) {
    std::string_view rest;
    std::optional<Token> token = ReadParentesisBrackets(text, rest);
    // Operators must be tried before identifiers, or "and" would come out as an identifier.
    if (!token) token = ReadOperators(text, rest);
    if (!token) token = ReadNumber(text, rest);
    if (!token) token = ReadIdentifier(text, rest);
    if (!token) {
      throw LotteryException("Could not tokenize string starting at:\n" + std::string(text));
    }
    tokens.push_back(std::move(*token));
    // Each reader that succeeds consumes at least one character, so the text shrinks on every pass
    // and the loop ends.
    text = DropWhiteSpace(rest);
  }
  return tokens;
}

std::vector<std::string> LotteryLexer::ReadIdentifiers(std::string_view pText) {
  std::vector<std::string> identifiers;
  // The loop keeps the temporary vector alive until it finishes, so moving the strings out of its
  // tokens is valid.
  for (Token& token : TokenizeString(pText)) {
    if (token.Type == TokenType::Identifier) {
      identifiers.push_back(std::move(token.String));
    }
  }
  return identifiers;
}

std::optional<Token> LotteryLexer::ReadParentesisBrackets(std::string_view pText, std::string_view& pRest) {
  if (pText.empty()) return std::nullopt;
  TokenType type;
  switch (pText.front()) {
    case '(': type = TokenType::ParentesisOpen; break;
    case ')': type = TokenType::ParentesisClose; break;
    case ':': type = TokenType::Colon; break;
    case '[': type = TokenType::BracketOpen; break;
    case ']': type = TokenType::BracketClose; break;
    default: return std::nullopt;
  }
  pRest = pText.substr(1);
  return Token(type, std::string(pText.substr(0, 1)));
}

std::optional<Token> LotteryLexer::ReadOperators(std::string_view pText, std::string_view& pRest) {
  if (auto token = ReadOperator(pText, "and", TokenType::OperatorAnd, true, pRest)) return token;
  if (auto token = ReadOperator(pText, "or", TokenType::OperatorOr, true, pRest)) return token;
  if (auto token = ReadOperator(pText, "mul", TokenType::OperatorMul, true, pRest)) return token;
  // Order among the words does not matter, since none is a prefix of another: "xmul" does not
  // start with "mul".
  if (auto token = ReadOperator(pText, "xmul", TokenType::OperatorXmul, true, pRest)) return token;
  return ReadOperator(pText, "<>", TokenType::Range, false, pRest);
}

std::optional<Token> LotteryLexer::ReadOperator(std::string_view pText, std::string_view pOperator, TokenType pType,
                                                bool pConsiderNextCharacter, std::string_view& pRest) {
  if (!pText.starts_with(pOperator)) return std::nullopt;
  // The size test comes first so that an operator ending the text is accepted without reading past
  // it. "and(" yields the operator, "and_x" is declined here and becomes an identifier.
  if (pConsiderNextCharacter && pText.size() > pOperator.size() && IsIdentifierCharacter(pText[pOperator.size()])) {
    return std::nullopt;
  }
  pRest = pText.substr(pOperator.size());
  return Token(pType, std::string(pOperator));
}

std::optional<Token> LotteryLexer::ReadNumber(std::string_view pText, std::string_view& pRest) {
  size_t length = 0;
  while (length < pText.size() && (IsDigit(pText[length]) || pText[length] == '.')) ++length;
  if (length == 0) return std::nullopt;
  // The whole run of digits and dots is taken before it is judged, so "1.2.3" is one faulty
  // number, not several tokens. "12" gives Integer and "0.5" gives Decimal, as does "2147483648",
  // which is one too large for int32_t. A sign is not part of the run.
  std::string run(pText.substr(0, length));
  TokenType type = TokenType::Integer;
  if (!library::TryParseInt32(run)) {
    if (!library::TryParseDouble(run)) {
      throw LotteryException("Number '" + run + "' cannot be parsed.");
    }
    type = TokenType::Decimal;
  }
  pRest = pText.substr(length);
  return Token(type, std::move(run));
}

std::optional<Token> LotteryLexer::ReadIdentifier(std::string_view pText, std::string_view& pRest) {
  if (pText.empty() || !IsLetter(pText.front())) return std::nullopt;
  size_t length = 1;
  while (length < pText.size() && IsIdentifierCharacter(pText[length])) ++length;
  pRest = pText.substr(length);
  return Token(TokenType::Identifier, std::string(pText.substr(0, length)));
}

std::string_view LotteryLexer::DropWhiteSpace(std::string_view pText) {
  size_t start = 0;
  while (start < pText.size() &&
         (pText[start] == ' ' || pText[start] == '\n' || pText[start] == '\r' || pText[start] == '\t')) {
    ++start;
  }
  return pText.substr(start);
}

bool LotteryLexer::IsIdentifierCharacter(char pCharacter) {
  return IsLetter(pCharacter) || IsDigit(pCharacter) || pCharacter == '_';
}

}  // namespace vyk::quillon::lottery
