/*
 * Builds the expression tree by recursive descent over a token vector that stays unchanged;
 * progress is carried only in the index each rule returns. A Null result means that a rule did not
 * match and lets the caller try another, while an exception ends the whole parse with a more
 * precise message. Parentheses and chances lead back into the expression rule one level deeper,
 * where nesting is checked. The formula text travels along solely for that check's message.
 */
#include "core/lottery/LotteryParser.h"

#include <utility>

#include "core/StringFormat.h"
#include "core/lottery/LotteryException.h"
#include "core/lottery/LotteryLexer.h"

namespace vyk::quillon::lottery {

namespace {

using Tokens = std::vector<Token>;

// An index past the end counts as no match, so rules can look ahead, as the range rule does by two
// tokens, without a bounds check of their own.
bool Is(const Tokens& pTokens, int32_t pIndex, TokenType pType) {
  return pIndex >= 0 && static_cast<size_t>(pIndex) < pTokens.size() && pTokens[pIndex].Type == pType;
}

// At least pCount tokens from pIndex on.
bool Has(const Tokens& pTokens, int32_t pIndex, int32_t pCount) {
  return pIndex >= 0 && static_cast<size_t>(pIndex) + static_cast<size_t>(pCount) <= pTokens.size();
}

int32_t Size(const Tokens& pTokens) { return static_cast<int32_t>(pTokens.size()); }

// Level 64 is still accepted; level 65 throws.
void CheckNesting(int pDepth, std::string_view pFormula) {
  if (pDepth > LotteryParser::kMaxNesting) {
    throw LotteryException("Formula nests deeper than " + std::to_string(LotteryParser::kMaxNesting) +
                           " levels:\n" + std::string(pFormula));
  }
}

}  // namespace

ExpressionPtr LotteryParser::ParseString(std::string_view pExpressionString, bool pShouldParseAsIntegerExp) {
  const Tokens tokens = LotteryLexer::TokenizeString(pExpressionString);
  // A null tree means an empty formula here, whereas a formula that fails to parse throws.
  if (tokens.empty()) return nullptr;
  ParseResult result = ParseExpression(tokens, 0, pShouldParseAsIntegerExp, 0, pExpressionString);
  // A valid tree is not enough: every token must be used. In "a mul b" the multiplier does not
  // match, so the result stops at index 1 of 3 tokens and the formula is refused.
  if (!result.IsValid() || result.TokenIndex != Size(tokens)) {
    throw LotteryException("Could not parse string below:\n" + std::string(pExpressionString));
  }
  return result.Expression;
}

// The term is read once; the operator that follows decides the rule. When the right side of an
// operator does not match, the expression is the terms so far and the operator is left unread.
// An "and"/"or" chain is read in one loop and grouped to the right afterwards: its operands sit
// side by side, so a chain of any length takes no deeper stack and no nesting level.
LotteryParser::ParseResult LotteryParser::ParseExpression(const Tokens& pTokens, int32_t pIndex, bool pIntegerMode,
                                                          int pDepth, std::string_view pFormula) {
  // Checked before any token is read, so the recursion stops as soon as the limit is passed.
  CheckNesting(pDepth, pFormula);
  ParseResult term = ParseTerm(pTokens, pIndex, pIntegerMode, pDepth, pFormula);
  if (!term.IsValid()) return ParseResult::Null();
  // The operands before the last one, each with the operator that follows it.
  std::vector<std::pair<ExpressionPtr, TokenType>> chain;
  while (true) {
    const int32_t next = term.TokenIndex;
    if ((Is(pTokens, next, TokenType::OperatorOr) || Is(pTokens, next, TokenType::OperatorAnd)) &&
        Has(pTokens, next + 1, 1)) {
      ParseResult right = ParseTerm(pTokens, next + 1, pIntegerMode, pDepth, pFormula);
      // The term still holds the previous operand and its index still points at the operator,
      // which is thereby left unread for the caller to judge.
      if (!right.IsValid()) break;
      // Stores the finished operand with the operator after it, then the right side becomes the
      // operand that the next pass examines.
      chain.emplace_back(std::move(term.Expression), pTokens[next].Type);
      term = std::move(right);
      continue;
    }
    // A multiplier binds to the last operand alone and ends the expression: "a and b mul 3"
    // becomes a and (b mul 3), while in "a mul 2 and b" the "and" is left unread. In integer mode
    // the operator is not taken at all.
    if (!pIntegerMode && (Is(pTokens, next, TokenType::OperatorMul) || Is(pTokens, next, TokenType::OperatorXmul)) &&
        Has(pTokens, next + 1, 1)) {
      ParseResult multiplier = ParseMultiplier(pTokens, next + 1, pDepth, pFormula);
      if (multiplier.IsValid()) {
        term = {std::make_shared<MulOpExpression>(pTokens[next].Type, std::move(term.Expression),
                                                  std::move(multiplier.Expression)),
                multiplier.TokenIndex};
      }
    }
    break;
  }
  ExpressionPtr result = std::move(term.Expression);
  // Folding from the back groups to the right. For "a and b or c" the chain holds (a, and), (b,
  // or) and the result starts as c; the first pass makes (b or c), the second a and (b or c).
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    result = std::make_shared<BoolOpExpression>(it->second, std::move(it->first), std::move(result));
  }
  return {std::move(result), term.TokenIndex};
}

LotteryParser::ParseResult LotteryParser::ParseMultiplier(const Tokens& pTokens, int32_t pIndex, int pDepth,
                                                          std::string_view pFormula) {
  if (Is(pTokens, pIndex, TokenType::Integer)) {
    if (auto value = library::TryParseInt32(pTokens[pIndex].String)) {
      return {std::make_shared<Integer>(*value), pIndex + 1};
    }
  }
  // Whatever is not a plain integer must be a parenthesis, whose content is read in integer mode
  // even though the surrounding formula is not: "a mul (1<>3)".
  return ParseParentesis(pTokens, pIndex, true, pDepth, pFormula);
}

LotteryParser::ParseResult LotteryParser::ParseTerm(const Tokens& pTokens, int32_t pIndex, bool pIntegerMode,
                                                    int pDepth, std::string_view pFormula) {
  ParseResult result = ParseChance(pTokens, pIndex, pIntegerMode, pDepth, pFormula);
  if (result.IsValid()) return result;
  result = ParseParentesis(pTokens, pIndex, pIntegerMode, pDepth, pFormula);
  if (result.IsValid()) return result;
  // The range has to be tried before the factor: otherwise the 1 of "1<>3" would match as a lone
  // integer and "<>" would be left over.
  if (pIntegerMode) {
    result = ParseRange(pTokens, pIndex);
    if (result.IsValid()) return result;
  }
  return ParseFactor(pTokens, pIndex, pIntegerMode);
}

LotteryParser::ParseResult LotteryParser::ParseChance(const Tokens& pTokens, int32_t pIndex, bool pIntegerMode,
                                                      int pDepth, std::string_view pFormula) {
  if (!Is(pTokens, pIndex, TokenType::BracketOpen)) return ParseResult::Null();
  // Builds the exception only when called, so the remaining tokens are not printed for a chance
  // that parses.
  auto refuse = [&]() {
    return LotteryException("Invalid chance expression starting at: " + PrintSequence(pTokens, pIndex, Size(pTokens)));
  };
  if (!Has(pTokens, pIndex + 1, 1)) throw refuse();
  ParseResult inner = ParseExpression(pTokens, pIndex + 1, pIntegerMode, pDepth + 1, pFormula);
  // Content that does not match gives Null instead of the chance message, so "[:0.5]" ends in the
  // general error of ParseString.
  if (!inner.IsValid()) return ParseResult::Null();
  const int32_t at = inner.TokenIndex;
  // Has runs first and guards the three direct accesses. For "[a:0.5]" the inner expression ends
  // at index 2, the colon, and the result continues at 5. The number must be a Decimal token, so
  // "[a:1]" is refused and has to be written "[a:1.0]".
  if (!Has(pTokens, at, 3) || pTokens[at].Type != TokenType::Colon || pTokens[at + 1].Type != TokenType::Decimal ||
      pTokens[at + 2].Type != TokenType::BracketClose) {
    throw refuse();
  }
  const std::optional<double> chance = library::TryParseDouble(pTokens[at + 1].String);
  if (!chance) throw refuse();
  return {std::make_shared<ChanceExpression>(inner.Expression, static_cast<float>(*chance)), at + 3};
}

LotteryParser::ParseResult LotteryParser::ParseParentesis(const Tokens& pTokens, int32_t pIndex, bool pIntegerMode,
                                                          int pDepth, std::string_view pFormula) {
  if (!Is(pTokens, pIndex, TokenType::ParentesisOpen)) return ParseResult::Null();
  // An opening parenthesis as the last token is reported here, before the inner rule would merely
  // fail to match.
  if (!Has(pTokens, pIndex + 1, 1)) {
    throw LotteryException("Invalid parentesis starting at: " + PrintSequence(pTokens, pIndex, Size(pTokens)));
  }
  ParseResult inner = ParseExpression(pTokens, pIndex + 1, pIntegerMode, pDepth + 1, pFormula);
  if (!inner.IsValid()) return ParseResult::Null();
  const int32_t at = inner.TokenIndex;
  // Tokens that run out before the closing parenthesis and a different token in its place get
  // separate messages; both print from the opening parenthesis on.
  if (!Has(pTokens, at, 1)) {
    throw LotteryException("Invalid parentesis starting at: " + PrintSequence(pTokens, pIndex, Size(pTokens)));
  }
  if (pTokens[at].Type != TokenType::ParentesisClose) {
    throw LotteryException("Unexpected token starting at: " + PrintSequence(pTokens, pIndex, Size(pTokens)));
  }
  return {std::make_shared<ParentesisExpression>(inner.Expression), at + 1};
}

LotteryParser::ParseResult LotteryParser::ParseRange(const Tokens& pTokens, int32_t pIndex) {
  if (!Is(pTokens, pIndex, TokenType::Integer) || !Is(pTokens, pIndex + 1, TokenType::Range) ||
      !Is(pTokens, pIndex + 2, TokenType::Integer)) {
    return ParseResult::Null();
  }
  auto left = library::TryParseInt32(pTokens[pIndex].String);
  auto right = library::TryParseInt32(pTokens[pIndex + 2].String);
  if (!left || !right) return ParseResult::Null();
  return {std::make_shared<RangeExpression>(*left, *right), pIndex + 3};
}

LotteryParser::ParseResult LotteryParser::ParseFactor(const Tokens& pTokens, int32_t pIndex, bool pIntegerMode) {
  if (pIntegerMode) {
    if (Is(pTokens, pIndex, TokenType::Identifier)) {
      // Throws instead of returning Null so that a formula such as "a mul (b)" names the real
      // cause rather than the general parse error.
      throw LotteryException("Identifiers are not accepted in an integer expression: " +
                             PrintSequence(pTokens, pIndex, Size(pTokens)));
    }
    if (Is(pTokens, pIndex, TokenType::Integer)) {
      if (auto value = library::TryParseInt32(pTokens[pIndex].String)) {
        return {std::make_shared<Integer>(*value), pIndex + 1};
      }
    }
    return ParseResult::Null();
  }
  if (Is(pTokens, pIndex, TokenType::Identifier)) {
    return {std::make_shared<Factor>(pTokens[pIndex].String), pIndex + 1};
  }
  return ParseResult::Null();
}

std::string LotteryParser::PrintSequence(const Tokens& pTokens, int32_t pStart, int32_t pCount) {
  std::string sequence;
  if (pStart < 0) return sequence;
  // Callers pass the full token count as the limit, which prints through to the end: with 5
  // tokens, start 3 and count 5, the end is Min(5, 8) = 5 and tokens 3 and 4 are printed. Capping
  // the count first keeps the sum small for a huge pCount.
  const int32_t end = Min(Size(pTokens), pStart + Min(pCount, Size(pTokens)));
  for (int32_t i = pStart; i < end; ++i) {
    sequence += pTokens[i].String;
    sequence += ' ';
  }
  return sequence;
}

}  // namespace vyk::quillon::lottery
