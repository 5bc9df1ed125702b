/*
 * Turns lottery formula tokens into readable text: ToString joins the kind's name from
 * TokenTypeName with the token's own text.
 */
#include "core/lottery/Token.h"

namespace vyk::quillon::lottery {

std::string_view TokenTypeName(TokenType pType) {
  switch (pType) {
    case TokenType::ParentesisOpen: return "ParentesisOpen";
    case TokenType::ParentesisClose: return "ParentesisClose";
    case TokenType::BracketOpen: return "BracketOpen";
    case TokenType::BracketClose: return "BracketClose";
    case TokenType::Colon: return "Colon";
    case TokenType::Identifier: return "Identifier";
    case TokenType::Decimal: return "Decimal";
    case TokenType::Integer: return "Integer";
    case TokenType::Range: return "Range";
    case TokenType::OperatorOr: return "OperatorOr";
    case TokenType::OperatorAnd: return "OperatorAnd";
    case TokenType::OperatorMul: return "OperatorMul";
    case TokenType::OperatorXmul: return "OperatorXmul";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer; the view is
  // then empty and ToString prints "[Type=, String=...]".
  return {};
}

std::string Token::ToString() const {
  return "[Type=" + std::string(TokenTypeName(Type)) + ", String=" + String + "]";
}

}  // namespace vyk::quillon::lottery
