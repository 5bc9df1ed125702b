#pragma once

// The tree of a parsed lottery formula. Nodes only describe the formula: none evaluates itself,
// and nothing here gives "or", "xmul", chances or ranges a meaning (the server owns every draw).
// `ToString` prints the tree for diagnostics, four blanks per level.
//
// A tree made by `LotteryParser` nests at most `LotteryParser::kMaxNesting` parentheses and
// chances deep; an "and"/"or" chain of any length is printed and released link by link, so
// printing and destroying a tree stay within a small, fixed stack.

#include <cstdint>
#include <memory>
#include <string>

#include "core/lottery/Token.h"

namespace vyk::quillon::lottery {

class Expression {
 public:
  virtual ~Expression() = default;

  // The tree printed from depth 0.
  virtual std::string ToString() const;
  virtual void PrintTree(int pDepth, std::string& pBuilder) const = 0;

  static void AddTabSpace(int pDepth, std::string& pBuilder);
};

using ExpressionPtr = std::shared_ptr<Expression>;

// term "and"/"or" expression.
class BoolOpExpression : public Expression {
 public:
  BoolOpExpression(TokenType pType, ExpressionPtr pLeftExp, ExpressionPtr pRightExp)
      : Left(std::move(pLeftExp)), Right(std::move(pRightExp)), Type(pType) {}
  // Releases a long "and"/"or" chain link by link, never one nested call per link.
  ~BoolOpExpression() override;
  BoolOpExpression(const BoolOpExpression&) = delete;
  BoolOpExpression& operator=(const BoolOpExpression&) = delete;
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  ExpressionPtr Left;
  ExpressionPtr Right;
  TokenType Type;
};

// term "mul"/"xmul" multiplier.
class MulOpExpression : public Expression {
 public:
  MulOpExpression(TokenType pType, ExpressionPtr pLeftExp, ExpressionPtr pMulExp)
      : Left(std::move(pLeftExp)), MuliplierExpression(std::move(pMulExp)), Type(pType) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  ExpressionPtr Left;
  ExpressionPtr MuliplierExpression;
  TokenType Type;
};

// "(" expression ")".
class ParentesisExpression : public Expression {
 public:
  explicit ParentesisExpression(ExpressionPtr pExpression) : Expression(std::move(pExpression)) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  ExpressionPtr Expression;
};

// "[" expression ":" decimal "]".
class ChanceExpression : public Expression {
 public:
  ChanceExpression(ExpressionPtr pExpression, float pChance) : Expression(std::move(pExpression)), Chance(pChance) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  ExpressionPtr Expression;
  float Chance;
};

// An identifier.
class Factor : public Expression {
 public:
  explicit Factor(std::string pIdentifier) : Identifier(std::move(pIdentifier)) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  std::string Identifier;
};

// integer "<>" integer.
class RangeExpression : public Expression {
 public:
  RangeExpression(int32_t pLeft, int32_t pRight) : Left(pLeft), Right(pRight) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  int32_t Left;
  int32_t Right;
};

// An integer where integers are allowed (a multiplier, a count expression).
class Integer : public Expression {
 public:
  explicit Integer(int32_t pValue) : Value(pValue) {}
  void PrintTree(int pDepth, std::string& pBuilder) const override;

  int32_t Value;
};

}  // namespace vyk::quillon::lottery
