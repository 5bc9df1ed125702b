/*
 * Pins the lottery formula language from text to tokens to expression tree. The lexer tests fix
 * how characters become typed tokens, and the parser tests build trees from text and compare
 * either the printed form or the exact LotteryException message. Later tests check node types and
 * fields through casts, then limits: the nesting bound, long flat chains, and printing on a small
 * stack. Inputs are mostly tables of cases, so a change in grammar or wording shows up as a
 * failing row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lottery/LotteryException.h"
#include "core/lottery/LotteryLexer.h"
#include "core/lottery/LotteryParser.h"
#include "tests/support/SmallStack.h"

namespace vyk::quillon::lottery {
namespace {

// One input with the whole token list it must give; comparison covers both type and text, so "and"
// as an Identifier would not match "and" as an OperatorAnd.
struct TokenCase {
  const char* text;
  std::vector<Token> tokens;
};

// Two borders matter here. A number is an Integer up to 2147483647, the largest signed 32-bit
// value, and a Decimal from 2147483648 on. An operator word counts only when it stands whole:
// "xmul" is an operator but "xmul2" is one identifier, while "2and" splits because the digits end
// before the letters.
TEST(LotteryLexer, TokenizesInReaderOrder) {
  const std::vector<TokenCase> cases = {
      {"", {}},
      {"a", {{TokenType::Identifier, "a"}}},
      {"order mulch android", {{TokenType::Identifier, "order"}, {TokenType::Identifier, "mulch"},
                               {TokenType::Identifier, "android"}}},
      {"2and", {{TokenType::Integer, "2"}, {TokenType::OperatorAnd, "and"}}},
      {"99999999999", {{TokenType::Decimal, "99999999999"}}},
      {"2147483647 2147483648", {{TokenType::Integer, "2147483647"}, {TokenType::Decimal, "2147483648"}}},
      {"0.5", {{TokenType::Decimal, "0.5"}}},
      {"a<>b", {{TokenType::Identifier, "a"}, {TokenType::Range, "<>"}, {TokenType::Identifier, "b"}}},
      {"xmul2 xmul or\tmul\r\n(", {{TokenType::Identifier, "xmul2"}, {TokenType::OperatorXmul, "xmul"},
                                    {TokenType::OperatorOr, "or"}, {TokenType::OperatorMul, "mul"},
                                    {TokenType::ParentesisOpen, "("}}},
      {"[a_1:0.25])", {{TokenType::BracketOpen, "["}, {TokenType::Identifier, "a_1"}, {TokenType::Colon, ":"},
                       {TokenType::Decimal, "0.25"}, {TokenType::BracketClose, "]"},
                       {TokenType::ParentesisClose, ")"}}},
      {"and", {{TokenType::OperatorAnd, "and"}}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(LotteryLexer::TokenizeString(c.text), c.tokens) << c.text;
  }
}

// The message quotes the text from the point of failure. In "a $b" the blank after "a" is already
// consumed, so the quote starts at "$b"; a leading blank belongs to no token and is itself where "
// a" fails.
TEST(LotteryLexer, RefusesWhatNoReaderTakes) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {" a", "Could not tokenize string starting at:\n a"},
      {"   ", "Could not tokenize string starting at:\n   "},
      {"a $b", "Could not tokenize string starting at:\n$b"},
      {"_a", "Could not tokenize string starting at:\n_a"},
      {"a 1.2.3", "Number '1.2.3' cannot be parsed."},
  };
  for (const auto& [text, message] : cases) {
    try {
      LotteryLexer::TokenizeString(text);
      // Records a failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const LotteryException& e) {
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
}

TEST(LotteryLexer, ReadsIdentifiersWithRepeats) {
  // Names come back in reading order and are not deduplicated: "a" appears both at the start and
  // inside the chance, giving a, b, a.
  EXPECT_EQ(LotteryLexer::ReadIdentifiers("a and b or [a:0.5] mul 2"), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_TRUE(LotteryLexer::ReadIdentifiers("").empty());
}

TEST(LotteryLexer, TokenText) {
  EXPECT_EQ(Token(TokenType::OperatorAnd, "and").ToString(), "[Type=OperatorAnd, String=and]");
  EXPECT_EQ(Token(TokenType::Decimal, "0.5").ToString(), "[Type=Decimal, String=0.5]");
}

// One formula with its outcome. The `fails` flag defaults to false, so accepted rows leave it out
// and refused rows end in true.
struct ParseCase {
  const char* text;
  // Selects the integer grammar, where numbers and ranges stand alone and identifiers are refused;
  // "5" parses only with this set and "a" only without it.
  bool integerMode;
  // The printed tree, or the error message when `fails`.
  std::string expected;
  bool fails = false;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ParseCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.text); }

// "and" and "or" have equal rank and group to the right, so "a and b or c" is a and (b or c). A
// multiplier binds tighter but must come last: "b or a mul 2" parses, "a mul 2 or b" does not
// unless the product is parenthesised. Parentheses after "mul" switch to the integer grammar,
// which is why "a mul (b)" reports an identifier error. General failures quote the full text, the
// specific ones print tokens with a blank after each.
TEST(LotteryParser, TreesAndMessages) {
  const std::vector<ParseCase> cases = {
      {"a", false, "a"},
      {"a and b", false, "{\n    a\n} OperatorAnd\n{\n    b\n}"},
      {"a and b or c", false, "{\n    a\n} OperatorAnd\n{\n    {\n        b\n    } OperatorOr\n    {\n        c\n    }\n}"},
      {"b or a mul 2", false, "{\n    b\n} OperatorOr\n{\n    {\n        a\n    } OperatorMul     2\n}"},
      {"a xmul 2", false, "{\n    a\n} OperatorXmul 2"},
      {"[a and b:0.5]", false, "[\n    {\n        a\n    } OperatorAnd\n    {\n        b\n    }\n] chance 0.5 "},
      {"[a:99999999999]", false, "[\n    a\n] chance 1E+11 "},
      {"(a mul 2) or b", false,
       "{\n    (\n        {\n            a\n        } OperatorMul         2\n    ) \n} OperatorOr\n{\n    b\n}"},
      {"a mul (1<>3)", false, "{\n    a\n} OperatorMul (\n    [1<>3]\n) "},
      {"a mul (2 and 3)", false, "{\n    a\n} OperatorMul (\n    {\n        2\n    } OperatorAnd\n    {\n        3\n    }\n) "},
      {"1<>3", true, "[1<>3]"},
      {"5", true, "5"},
      {"(2 or 1<>4)", true, "(\n    {\n        2\n    } OperatorOr\n    {\n        [1<>4]\n    }\n) "},
      // Refused.
      {"a b", false, "Could not parse string below:\na b", true},
      {"5", false, "Could not parse string below:\n5", true},
      {"1<>3", false, "Could not parse string below:\n1<>3", true},
      {"and droid", false, "Could not parse string below:\nand droid", true},
      {"a mul 2 mul 3", false, "Could not parse string below:\na mul 2 mul 3", true},
      {"a mul 2 or b", false, "Could not parse string below:\na mul 2 or b", true},
      {"a or", false, "Could not parse string below:\na or", true},
      {"a or )", false, "Could not parse string below:\na or )", true},
      {"a mul b", false, "Could not parse string below:\na mul b", true},
      {"( )", false, "Could not parse string below:\n( )", true},
      {"a mul (b)", false, "Identifiers are not accepted in an integer expression: b ) ", true},
      {"a", true, "Identifiers are not accepted in an integer expression: a ", true},
      {"[a:1]", false, "Invalid chance expression starting at: [ a : 1 ] ", true},
      {"[a:0.5", false, "Invalid chance expression starting at: [ a : 0.5 ", true},
      {"[", false, "Invalid chance expression starting at: [ ", true},
      {"(a", false, "Invalid parentesis starting at: ( a ", true},
      {"(", false, "Invalid parentesis starting at: ( ", true},
      {"x or (a b)", false, "Unexpected token starting at: ( a b ) ", true},
      {" a", false, "Could not tokenize string starting at:\n a", true},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ExpressionPtr tree = LotteryParser::ParseString(c.text, c.integerMode);
      // An ASSERT leaves the whole test function, so one wrongly accepted formula ends the table;
      // the trace above names it.
      ASSERT_FALSE(c.fails) << "accepted";
      ASSERT_NE(tree, nullptr);
      EXPECT_EQ(tree->ToString(), c.expected);
    } catch (const LotteryException& e) {
      // An exception on a row meant to parse fails here with its message, since the next check
      // alone would only show a mismatch.
      EXPECT_TRUE(c.fails) << e.what();
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

// Empty text is not an error: it gives a null tree in both modes, so callers must test the
// pointer. Each cast below yields null for a wrong node type, hence the ASSERT before the fields
// are read.
TEST(LotteryParser, BuildsTheNamedNodes) {
  EXPECT_EQ(LotteryParser::ParseString(""), nullptr);
  EXPECT_EQ(LotteryParser::ParseString("", true), nullptr);

  auto factor = std::dynamic_pointer_cast<Factor>(LotteryParser::ParseString("a"));
  ASSERT_NE(factor, nullptr);
  EXPECT_EQ(factor->Identifier, "a");

  auto mul = std::dynamic_pointer_cast<MulOpExpression>(LotteryParser::ParseString("a xmul 2"));
  ASSERT_NE(mul, nullptr);
  // Both multiplying operators build the same node class; only this field tells "xmul" from "mul".
  EXPECT_EQ(mul->Type, TokenType::OperatorXmul);
  auto count = std::dynamic_pointer_cast<Integer>(mul->MuliplierExpression);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Value, 2);

  auto chance = std::dynamic_pointer_cast<ChanceExpression>(LotteryParser::ParseString("[a and b:0.5]"));
  ASSERT_NE(chance, nullptr);
  // Exact float comparison works because 0.5 has an exact binary form; a value such as 0.1 would
  // need care over float against double.
  EXPECT_EQ(chance->Chance, 0.5f);
  auto inner = std::dynamic_pointer_cast<BoolOpExpression>(chance->Expression);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Type, TokenType::OperatorAnd);

  auto range = std::dynamic_pointer_cast<RangeExpression>(LotteryParser::ParseString("1<>3", true));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Left, 1);
  EXPECT_EQ(range->Right, 3);
  EXPECT_THROW(LotteryParser::ParseString("-1<>3", true), LotteryException) << "a sign is no part of a number";
}

// The tokens are "(", "a", "and", "b", ")" at indexes 0 to 4. Start 1 with count 2 prints two of
// them, a count past the end is cut short, and a start equal to the size prints nothing.
TEST(LotteryParser, PrintSequenceStopsAtTheEndOrTheCount) {
  const std::vector<Token> tokens = LotteryLexer::TokenizeString("( a and b )");
  EXPECT_EQ(LotteryParser::PrintSequence(tokens, 1, 2), "a and ");
  EXPECT_EQ(LotteryParser::PrintSequence(tokens, 3, 100), "b ) ");
  EXPECT_EQ(LotteryParser::PrintSequence(tokens, 5, 3), "");
}

// Wraps the core in pLevels openers and closers: Nested(2, "(", "a", ")") gives "((a))".
std::string Nested(int pLevels, const std::string& pOpen, const std::string& pCore, const std::string& pClose) {
  std::string text;
  for (int i = 0; i < pLevels; ++i) text += pOpen;
  text += pCore;
  for (int i = 0; i < pLevels; ++i) text += pClose;
  return text;
}

// Joins pOperands copies of "a" with pOperands - 1 operators; Chain(3) is "a and a and a". Values
// below 1 still give a single "a".
std::string Chain(int pOperands) {
  std::string text = "a";
  for (int i = 1; i < pOperands; ++i) text += " and a";
  return text;
}

// Registered with a short CTest time bound of its own: a parser that re-reads terms takes
// exponential time on these.
TEST(LotteryNesting, AtTheBoundParsesOneMoreIsRefused) {
  const int bound = LotteryParser::kMaxNesting;
  EXPECT_EQ(bound, 64);
  // The parentheses of a multiplier count as a level too, so "a mul (2)" fits inside 63 wrappers,
  // 63 + 1 = 64, but not inside 64. The 200 operands of the chain add no level.
  const std::vector<std::string> accepted = {
      Nested(bound, "(", "a", ")"),
      Nested(bound, "[", "a", ":0.5]"),
      Nested(bound, "(", "a and b", ")"),
      Nested(bound - 1, "(", "a mul (2)", ")"),
      Nested(bound, "(", Chain(200), ")"),
  };
  for (const std::string& text : accepted) {
    ExpressionPtr tree = LotteryParser::ParseString(text);
    ASSERT_NE(tree, nullptr) << text;
    EXPECT_FALSE(tree->ToString().empty());
  }
  // The 100000-level rows check that refusal does not depend on recursing through the whole input,
  // which could exhaust the stack first.
  const std::vector<std::string> refused = {
      Nested(bound + 1, "(", "a", ")"),
      Nested(bound + 1, "[", "a", ":0.5]"),
      Nested(bound + 1, "(", "a and b", ")"),
      Nested(bound, "(", "a mul (2)", ")"),
      Nested(100000, "(", "a", ")"),
      Nested(100000, "(", "a or b", ")"),
  };
  for (const std::string& text : refused) {
    try {
      LotteryParser::ParseString(text);
      // Prints the length, since the longest inputs exceed 200000 characters.
      ADD_FAILURE() << "accepted " << text.size() << " characters";
    } catch (const LotteryException& e) {
      EXPECT_EQ(std::string(e.what()), "Formula nests deeper than " + std::to_string(bound) + " levels:\n" + text);
    }
  }
}

// A flat list of alternatives is no nesting: any length parses, grouped to the right, each
// operand read once (the CTest time bound catches a parser that re-reads them).
TEST(LotteryNesting, FlatChainsOfAnyLengthParseGroupedToTheRight) {
  // Both counts leave a plain identifier as the last operand: the last indexes are 101 and 9999,
  // and neither leaves remainder 1 when divided by 3.
  for (const int operands : {102, 10000}) {
    std::string text = "[x0:0.5]";
    for (int i = 1; i < operands; ++i) {
      // Operand 1 follows "or", operand 2 follows "and", and so on. Link n joins operand n + 1, so
      // even links must be "or" below.
      text += i % 2 == 0 ? " and " : " or ";
      text += i % 3 == 1 ? "(x" + std::to_string(i) + " mul 2)" : "x" + std::to_string(i);
    }
    ExpressionPtr tree = LotteryParser::ParseString(text);
    ASSERT_NE(tree, nullptr);
    int links = 0;
    // The raw pointer only walks; `tree` owns the nodes and must outlive the loop.
    const Expression* at = tree.get();
    while (const auto* link = dynamic_cast<const BoolOpExpression*>(at)) {
      EXPECT_EQ(link->Type, links % 2 == 0 ? TokenType::OperatorOr : TokenType::OperatorAnd) << links;
      ASSERT_EQ(dynamic_cast<const BoolOpExpression*>(link->Left.get()), nullptr) << "grouped to the right";
      at = link->Right.get();
      ++links;
    }
    EXPECT_EQ(links, operands - 1);
    const auto* last = dynamic_cast<const Factor*>(at);
    if (operands % 3 != 2) {
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->Identifier, "x" + std::to_string(operands - 1));
    }
  }
  // An operator whose right side does not match is left unread: the chain before it stands.
  EXPECT_THROW(LotteryParser::ParseString("a or b and )"), LotteryException);
  // The multiplier attaches to "b" alone, so the top node is the "or" and the product is its right
  // side.
  ExpressionPtr mixed = LotteryParser::ParseString("a or b mul 2");
  const auto* top = dynamic_cast<const BoolOpExpression*>(mixed.get());
  ASSERT_NE(top, nullptr);
  EXPECT_NE(dynamic_cast<const MulOpExpression*>(top->Right.get()), nullptr);
  EXPECT_THROW(LotteryParser::ParseString("a mul 2 or b"), LotteryException);
}

// A long chain prints link by link: on a small stack, each link one level deeper than the last,
// the closing braces in reverse after the last operand.
TEST(LotteryNesting, LongChainsPrintWithoutNestedCalls) {
  // 1500 copies of "a" plus the final "b" make 1501 operands, joined by 1500 operators.
  const int links = 1500;
  // Filled from inside the lambda. The parsed tree is a temporary there, so parsing, printing and
  // freeing the chain all have to fit the 64 KiB stack.
  std::string printed;
  ::vyk::testing_support::RunOnSmallStack([&] { printed = LotteryParser::ParseString(Chain(links) + " or b")->ToString(); },
                                   64 * 1024);
  const auto tabs = [](int pDepth) { return std::string(static_cast<size_t>(pDepth) * 4, ' '); };
  std::vector<std::string> lines;
  for (int depth = 0; depth < links; ++depth) {
    lines.push_back(tabs(depth) + "{");
    lines.push_back(tabs(depth + 1) + "a");
    // Only the innermost link carries the "or" that was appended after the chain.
    lines.push_back(tabs(depth) + (depth + 1 == links ? "} OperatorOr" : "} OperatorAnd"));
    lines.push_back(tabs(depth) + "{");
  }
  lines.push_back(tabs(links) + "b");
  for (int depth = links - 1; depth >= 0; --depth) lines.push_back(tabs(depth) + "}");
  std::string expected;
  // An empty result marks the first line, which gets no newline before it; this works because that
  // line is "{" and never empty.
  for (const std::string& line : lines) expected += (expected.empty() ? "" : "\n") + line;
  EXPECT_EQ(printed.size(), expected.size());
  // The text runs to over 22 million characters, so a plain truth check with a short excerpt
  // replaces EXPECT_EQ, which would print both strings.
  EXPECT_TRUE(printed == expected) << printed.substr(0, 200);
}

}  // namespace
}  // namespace vyk::quillon::lottery
