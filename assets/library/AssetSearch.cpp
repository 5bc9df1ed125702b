/*
 * Matches paths against rules by turning each rule piece into a regular expression and collecting
 * its named groups as tags. SplitSearchRule cuts the rule, ProduceRegexFromRule translates a
 * piece, and GetTagsIfMatch applies it to one folder or file name. MatchRule pairs the pieces of a
 * given path with those of the rule without touching the disk, while SearchAssets descends real
 * folders one piece per level. IsRuleValid is a separate check that neither of them runs.
 */
#include "assets/library/AssetSearch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/Regex.h"
#include "log/Debug.h"

namespace vyk::library {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILTER = "Utility";
// A piece is valid when, braced expressions removed, it holds tags, word characters, dots and
// blanks only.
constexpr const char* VALID_PIECE = "^((<(?<tag>\\w+)>)*[\\w. ]*)+?$";

// Whole tags are compared, so one name may appear with several values: rule "<a>/<a>" on "x/y"
// keeps a = x and a = y, and GetTag then reports x.
void AddTag(TagSet& pTags, Tag pTag) {
  if (std::find(pTags.begin(), pTags.end(), pTag) == pTags.end()) pTags.push_back(std::move(pTag));
}

const Regex& TagRegex() {
  static const Regex regex(AssetSearch::TAG_REGEX);
  return regex;
}

const Regex& UserRegex() {
  static const Regex regex(AssetSearch::USER_REGEX);
  return regex;
}

// The braced expressions of a piece: from the first '{' to the last '}' (greedy), as the
// expression USER_REGEX finds them.
std::string WithoutUserRegex(const std::string& pPiece) {
  // Being greedy, the removal also takes the text between two braced parts: "a{x}b{y}c" becomes
  // "ac".
  return UserRegex().Replace(pPiece, [](const Regex::Match&, std::string_view) { return std::string(); });
}

}  // namespace

std::vector<std::string> AssetSearchResult::GetTagNames() const {
  std::vector<std::string> names;
  for (const auto& tag : Tags) {
    // A tag without a name is listed here as an empty string, yet GetTag does not find it under
    // "", since an absent name equals no string.
    const std::string name = tag.Name.value_or("");
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

bool AssetSearchResult::GetTag(const std::string& pTagName, Tag& pTag) const {
  for (const auto& tag : Tags) {
    if (tag.Name == pTagName) {
      pTag = tag;
      return true;
    }
  }
  return false;
}

// Empty pieces are dropped, so "/a//b/" gives a and b. A slash cuts only at depth 0: "a/{x/y}/b"
// gives a, {x/y} and b. MatchRule sends file paths through the same cut.
std::vector<std::string> AssetSearch::SplitSearchRule(const std::string& pSearchRule) {
  std::vector<std::string> pieces;
  std::string piece;
  int depth = 0;
  for (const char c : pSearchRule) {
    if (c == USER_REGEX_OPEN) ++depth;
    if (c == USER_REGEX_CLOSE) --depth;
    if (c == '/' && depth == 0) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
      continue;
    }
    piece += c;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::string AssetSearch::ReplaceByTagRegex(const std::string& pText) {
  return TagRegex().Replace(pText, [](const Regex::Match& pMatch, std::string_view pWhole) {
    // Group 2 is the bare name inside the angle brackets; group 1 includes them. "<name>" becomes
    // "(?<name>\w+)", so a tag's value cannot contain a dot or a blank.
    return "(?<" + std::string(pMatch.Group(pWhole, 2)) + ">\\w+)";
  });
}

// Example: "<n>{\d+}.png" becomes "(?<n>\w+)\d+\.png". A tag inside braces is not translated,
// because the braced text bypasses convert.
std::string AssetSearch::ProduceRegexFromRule(const std::string& pRulePiece) {
  // The text around braced expressions is literal but for its tags; the braced ones stay as
  // written.
  const auto convert = [](std::string_view pText) {
    std::string literal;
    for (const char c : pText) {
      if (c == '.') {
        literal += "\\.";
      } else {
        literal += c;
      }
    }
    return ReplaceByTagRegex(literal);
  };
  std::string result;
  size_t from = 0;
  // A match covers both braces and at least one character between them, so from advances on every
  // pass. An empty "{}" is not matched and goes through convert with the surrounding text.
  while (auto match = UserRegex().Find(pRulePiece, from)) {
    result += convert(std::string_view(pRulePiece).substr(from, match->groups[0].first - from));
    result += match->Group(pRulePiece, 2);
    from = match->groups[0].second;
  }
  result += convert(std::string_view(pRulePiece).substr(from));
  return result;
}

std::string AssetSearch::GetRegexFromRulePiece(const std::string& pRulePiece) {
  return "^" + ProduceRegexFromRule(pRulePiece) + "$";
}

// Adds to pTags only after a match; on false the set is as the caller passed it. The expression is
// compiled on every call, so a piece that does not compile logs a warning for every name tried.
bool AssetSearch::GetTagsIfMatch(const std::string& pPathPiece, const std::string& pRulePiece, TagSet& pTags) {
  std::optional<Regex> regex;
  try {
    regex.emplace(GetRegexFromRulePiece(pRulePiece));
  } catch (const RegexError& error) {
    Debug::LogWarning(FILTER, std::string("The rule piece ") + pRulePiece + " matches nothing: " + error.what());
    return false;
  }
  const auto match = regex->Find(pPathPiece);
  if (!match) return false;
  // An empty match ends where it starts, so the second look begins one character further on;
  // otherwise it would find the same match again. A second match is just logged, and the tags come
  // from the first.
  const size_t next = match->groups[0].second + (match->groups[0].second == match->groups[0].first ? 1 : 0);
  if (next <= pPathPiece.size() && regex->Find(pPathPiece, next)) {
    Debug::LogWarning(FILTER, "The path piece '" + pPathPiece + "' has multiple matches for the rule piece " +
                                  pRulePiece + ". It is an indication that the rule piece is ambiguous.");
  }
  // Named groups written inside braces become tags as well. Values are read by the group's own
  // number, so extra unnamed groups do not shift them.
  for (const auto& [name, number] : regex->GroupNames()) {
    AddTag(pTags, Tag{name, std::string(match->Group(pPathPiece, number))});
  }
  return true;
}

void AssetSearch::Search(const std::string& pPath, const std::vector<std::string>& pPieces, size_t pNext,
                         const TagSet& pTags, std::vector<AssetSearchResult>& pResults) {
  // All pieces are used up, so the path is a result. An empty rule gets here at once and yields
  // the start path itself with no tags.
  if (pNext >= pPieces.size()) {
    pResults.emplace_back(pTags, pPath);
    return;
  }
  // Every piece but the last must name a folder and the last one a regular file: with three
  // pieces, indices 0 and 1 look at folders and index 2 at files.
  const bool folders = pPieces.size() - pNext > 1;
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(pPath, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // Links are not followed: only what lies below the start path is walked.
    if (it->is_symlink(kind)) continue;
    const bool isFolder = it->is_directory(kind);
    if (folders ? isFolder : it->is_regular_file(kind)) names.push_back(it->path().filename().string());
  }
  // Directory iteration has no defined order; sorting makes the results repeatable.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    // Each branch works on its own copy, so tags found under one folder do not leak into its
    // siblings.
    TagSet tags = CloneTagCollection(pTags);
    if (GetTagsIfMatch(name, pPieces[pNext], tags)) {
      Search((fs::path(pPath) / name).generic_string(), pPieces, pNext + 1, tags, pResults);
    }
  }
}

std::vector<AssetSearchResult> AssetSearch::SearchAssets(const std::string& pSearchRule, const std::string& pStartPath) {
  std::vector<AssetSearchResult> results;
  Search(pStartPath, SplitSearchRule(pSearchRule), 0, TagSet{}, results);
  return results;
}

std::optional<AssetSearchResult> AssetSearch::MatchRule(const std::string& pSearchRule, const std::string& pFilePath) {
  const auto rule = SplitSearchRule(pSearchRule);
  const auto path = SplitSearchRule(pFilePath);
  // Depth must agree exactly: "a/b/c.png" has three pieces and cannot match the two of
  // "<x>/<y>.png".
  if (rule.size() != path.size()) return std::nullopt;
  TagSet tags;
  for (size_t i = 0; i < rule.size(); ++i) {
    if (!GetTagsIfMatch(path[i], rule[i], tags)) return std::nullopt;
  }
  return AssetSearchResult(std::move(tags), pFilePath);
}

bool AssetSearch::CheckBraces(const std::string& pSearchRule, std::string& pReason) {
  const auto open = std::count(pSearchRule.begin(), pSearchRule.end(), USER_REGEX_OPEN);
  const auto close = std::count(pSearchRule.begin(), pSearchRule.end(), USER_REGEX_CLOSE);
  if (open > close) {
    pReason = "Missing brace characters '}'. Rule should be invalid.";
    return false;
  }
  if (open < close) {
    pReason = "Missing brace characters '{'. Rule should be invalid.";
    return false;
  }
  return true;
}

bool AssetSearch::DoesPathPieceHaveValidTags(const std::string& pPiece) {
  // An empty piece counts as blank too. The unsigned char parameter matters, since isspace is
  // undefined for negative values.
  const bool blank = std::all_of(pPiece.begin(), pPiece.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  if (blank) return false;
  static const Regex valid(VALID_PIECE);
  // "a-b" fails on the hyphen, while "{a-b}" passes because nothing is left to test once the
  // braces are removed.
  return valid.Find(WithoutUserRegex(pPiece)).has_value();
}

bool AssetSearch::CheckPathPieces(const std::string& pSearchRule, std::string& pReason) {
  for (const auto& piece : SplitSearchRule(pSearchRule)) {
    if (!DoesPathPieceHaveValidTags(piece)) {
      pReason = "The piece \"" + piece + "\" has invalid tags.";
      return false;
    }
  }
  return true;
}

bool AssetSearch::IsRuleValid(const std::string& pSearchRule, std::string& pReason) {
  pReason.clear();
  // Braces are checked first because the split depends on them: after an unclosed '{' the rest of
  // the rule would come out as one piece. The first failure ends the check, so its reason is the
  // one reported.
  return CheckBraces(pSearchRule, pReason) && CheckPathPieces(pSearchRule, pReason);
}

}  // namespace vyk::library
