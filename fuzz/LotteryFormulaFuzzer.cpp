// The lottery formula tokenizer and parser, on any text, in both modes.
//
// Properties: a parse either gives a tree (or nothing for a text without tokens) or fails with
// LotteryException; a tree prints; the identifiers read by the tokenizer are those of the tokens.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/lottery/LotteryException.h"
#include "core/lottery/LotteryLexer.h"
#include "core/lottery/LotteryParser.h"
#include "fuzz/FuzzSupport.h"

using vyk::quillon::lottery::LotteryException;
using vyk::quillon::lottery::LotteryLexer;
using vyk::quillon::lottery::LotteryParser;
using vyk::quillon::lottery::TokenType;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  size_t identifiers = 0;
  try {
    for (const auto& token : LotteryLexer::TokenizeString(text)) {
      if (token.Type == TokenType::Identifier) ++identifiers;
    }
  } catch (const LotteryException&) {
    return 0;
  }
  VYK_FUZZ_CHECK(LotteryLexer::ReadIdentifiers(text).size() == identifiers, "the identifiers are not the tokens'");
  for (const bool integerMode : {false, true}) {
    try {
      const auto tree = LotteryParser::ParseString(text, integerMode);
      VYK_FUZZ_CHECK(tree != nullptr || identifiers == 0, "a formula with identifiers gave no tree");
      if (tree) VYK_FUZZ_CHECK(!tree->ToString().empty(), "a tree printed as nothing");
    } catch (const LotteryException&) {
    }
  }
  return 0;
}
