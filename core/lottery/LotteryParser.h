#pragma once

// Recursive-descent parser of lottery formulas. Stateless: every operation is static and any
// thread may call it; a failed parse throws `LotteryException` and leaves nothing behind.
//
// Grammar, each rule starting at a token index and returning the node and the index after it, or
// `ParseResult::Null()` without consuming anything:
//   expression     := term ("and" | "or") expression | term ("mul" | "xmul") multiplier | term
//   multiplier     := integer | parenthesised (read as a count expression)
//   term           := chance | parenthesised | range (count expressions only) | factor
//   chance         := "[" expression ":" decimal "]"
//   parenthesised  := "(" expression ")"
//   range          := integer "<>" integer
//   factor         := identifier (in a count expression: integer)
// "and" and "or" share one precedence and group to the right; a count expression has no "mul"
// and no identifiers. Each term is read once, so parsing is linear in the formula.
//
// A formula nests at most `kMaxNesting` expressions deep: each parenthesis, chance bracket and
// parenthesised multiplier goes one level down; the operands of an "and"/"or" chain stay on
// their chain's level, so a flat chain of any length is accepted.
// Deeper formulas are refused with a message naming the formula, which keeps the parser's stack
// and the tree's depth bounded for any input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery/Expression.h"
#include "core/lottery/Token.h"

namespace vyk::quillon::lottery {

class LotteryParser {
 public:
  static constexpr int kMaxNesting = 64;

  struct ParseResult {
    ExpressionPtr Expression;
    int32_t TokenIndex = -1;

    bool IsValid() const { return Expression != nullptr; }
    static ParseResult Null() { return {}; }
  };

  // The tree of the whole text; nullptr for a text without tokens. With
  // pShouldParseAsIntegerExp the text is a count expression (integers and ranges).
  static ExpressionPtr ParseString(std::string_view pExpressionString, bool pShouldParseAsIntegerExp = false);

  // The rules; pDepth is the nesting level of the expression being read (0 for the whole text).
  static ParseResult ParseExpression(const std::vector<Token>& pTokens, int32_t pIndex, bool pIntegerMode,
                                     int pDepth, std::string_view pFormula);
  static ParseResult ParseMultiplier(const std::vector<Token>& pTokens, int32_t pIndex, int pDepth,
                                     std::string_view pFormula);
  static ParseResult ParseTerm(const std::vector<Token>& pTokens, int32_t pIndex, bool pIntegerMode, int pDepth,
                               std::string_view pFormula);
  static ParseResult ParseChance(const std::vector<Token>& pTokens, int32_t pIndex, bool pIntegerMode, int pDepth,
                                 std::string_view pFormula);
  static ParseResult ParseParentesis(const std::vector<Token>& pTokens, int32_t pIndex, bool pIntegerMode,
                                     int pDepth, std::string_view pFormula);
  static ParseResult ParseRange(const std::vector<Token>& pTokens, int32_t pIndex);
  static ParseResult ParseFactor(const std::vector<Token>& pTokens, int32_t pIndex, bool pIntegerMode);

  // The text of the tokens from pStart to the end of the list, at most pCount of them, each
  // followed by one blank.
  static std::string PrintSequence(const std::vector<Token>& pTokens, int32_t pStart, int32_t pCount);
  static int32_t Min(int32_t pA, int32_t pB) { return pA < pB ? pA : pB; }
};

}  // namespace vyk::quillon::lottery
