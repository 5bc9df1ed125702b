#pragma once

// The tokens of a lottery formula: brackets, the operator words "and", "or", "mul", "xmul", the
// range mark "<>", numbers and identifiers. A token keeps its text as written.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyk::quillon::lottery {

enum class TokenType : int32_t {
  ParentesisOpen = 0,
  ParentesisClose = 1,
  BracketOpen = 2,
  BracketClose = 3,
  Colon = 4,
  Identifier = 5,
  Decimal = 6,
  Integer = 7,
  Range = 8,
  OperatorOr = 9,
  OperatorAnd = 10,
  OperatorMul = 11,
  OperatorXmul = 12,
};

// The member's name ("OperatorAnd"); the printer and the token text use it.
std::string_view TokenTypeName(TokenType pType);

class Token {
 public:
  Token(TokenType pType, std::string pString) : Type(pType), String(std::move(pString)) {}

  // "[Type=OperatorAnd, String=and]".
  std::string ToString() const;

  friend bool operator==(const Token&, const Token&) = default;

  TokenType Type;
  std::string String;
};

}  // namespace vyk::quillon::lottery
