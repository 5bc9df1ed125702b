#pragma once
// AssetSearch: matches asset paths against search rules and walks a folder tree for the paths
// that match. A rule is a path of pieces separated by '/'; inside a piece, "<name>" is a tag (one
// or more word characters, whose value a match reports) and "{...}" is a regular expression
// copied into the piece's expression as written (a '/' inside braces does not cut the rule).
// Everything else in a piece is literal text.
//
//   auto result = AssetSearch::MatchRule("<type>/<name>.png", "Icons/sword.png");
//   // result->Tags: type = Icons, name = sword
//
// Guarantees:
//   - A piece's expression is anchored at both ends: a piece matches a whole folder or file
//     name, never a part of one.
//   - Matching is bounded (core/Regex); a rule piece whose expression does not compile (an
//     unbalanced user expression, a tag name given twice in one piece) matches nothing.
//   - SearchAssets walks at most as many folder levels as the rule has pieces, in name order,
//     and never follows anything but folders below the start path; an unreadable folder
//     contributes nothing.
//
// Plain functions over values; callable from any thread.

#include <optional>
#include <string>
#include <vector>

#include "core/Tag.h"

namespace vyk::library {

// A set of tags: each (name, value) pair at most once, in the order found.
using TagSet = std::vector<Tag>;

class AssetSearchResult {
 public:
  AssetSearchResult(TagSet pTags, std::string pPath) : Tags(std::move(pTags)), AssetPath(std::move(pPath)) {}

  std::vector<std::string> GetTagNames() const;
  // The first tag of that name (ordinal comparison).
  bool GetTag(const std::string& pTagName, Tag& pTag) const;

  TagSet Tags;
  std::string AssetPath;
};

class AssetSearch {
 public:
  static constexpr char TAG_OPEN = '<';
  static constexpr char TAG_CLOSE = '>';
  static constexpr char USER_REGEX_OPEN = '{';
  static constexpr char USER_REGEX_CLOSE = '}';
  static constexpr const char* TAG_REGEX = "(<(?<tag>\\w+)>)";
  static constexpr const char* USER_REGEX = "(\\{(?<regex>.+)\\})";

  static std::vector<AssetSearchResult> SearchAssets(const std::string& pSearchRule, const std::string& pStartPath);
  static std::optional<AssetSearchResult> MatchRule(const std::string& pSearchRule, const std::string& pFilePath);
  // Whether the rule can be used; the reason of a failure in pReason (cleared on success).
  static bool IsRuleValid(const std::string& pSearchRule, std::string& pReason);

  static std::vector<std::string> SplitSearchRule(const std::string& pSearchRule);
  static bool GetTagsIfMatch(const std::string& pPathPiece, const std::string& pRulePiece, TagSet& pTags);
  static std::string GetRegexFromRulePiece(const std::string& pRulePiece);
  static std::string ProduceRegexFromRule(const std::string& pRulePiece);
  static std::string ReplaceByTagRegex(const std::string& pText);
  static bool CheckBraces(const std::string& pSearchRule, std::string& pReason);
  static bool CheckPathPieces(const std::string& pSearchRule, std::string& pReason);
  static bool DoesPathPieceHaveValidTags(const std::string& pPiece);
  static TagSet CloneTagCollection(const TagSet& pTags) { return pTags; }

 private:
  static void Search(const std::string& pPath, const std::vector<std::string>& pPieces, size_t pNext,
                     const TagSet& pTags, std::vector<AssetSearchResult>& pResults);
};

}  // namespace vyk::library
