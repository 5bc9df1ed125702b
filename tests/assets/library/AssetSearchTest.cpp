// Asset search rules: tags and braced expressions turned into anchored expressions, rules matched
// piece by piece, folder trees walked, and rules checked before use.
#include "assets/library/AssetSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Regex.h"

namespace vyk::library {
namespace {

namespace fs = std::filesystem;

// A lookup can miss in two ways, and each gets its own marker text: the result does not know the
// name, or it knows the tag but the tag carries no value. A failed comparison then shows which of
// the two happened.
std::string TagValue(const AssetSearchResult& pResult, const std::string& pName) {
  Tag tag;
  return pResult.GetTag(pName, tag) ? tag.Value.value_or("<absent>") : "<none>";
}

TEST(AssetSearchTest, MatchRuleGivesTheTagsOfAWholeMatch) {
  // Rule and path both split into two pieces, and each piece is matched against its counterpart.
  // The extension stands outside the tag, so name gets sword and not sword.png.
  const auto sword = AssetSearch::MatchRule("<type>/<name>.png", "Icons/sword.png");
  ASSERT_TRUE(sword.has_value());
  EXPECT_EQ(TagValue(*sword, "type"), "Icons");
  EXPECT_EQ(TagValue(*sword, "name"), "sword");
  EXPECT_EQ(sword->AssetPath, "Icons/sword.png");
  EXPECT_EQ(sword->GetTagNames(), (std::vector<std::string>{"type", "name"}));

  struct Case {
    const char* rule;
    const char* path;
  };
  for (const Case& c : {Case{"<type>/<name>.png", "Icons/sword.jpg"},      // another extension
                        Case{"<type>/<name>.png", "Art/Icons/sword.png"},  // three pieces against two
                        Case{"<name>.png", "swordXpng"},                   // the dot is literal
                        Case{"icon_<name>", "big_icon_sword"},             // anchored at the start
                        Case{"<name>.png", "sword.png.bak"}}) {            // and at the end
    EXPECT_FALSE(AssetSearch::MatchRule(c.rule, c.path).has_value()) << c.rule << " against " << c.path;
  }
}

TEST(AssetSearchTest, BracedExpressionsStayAsWrittenAndDoNotCutTheRule) {
  // The braces go and their content is copied unescaped, while text outside them is escaped, as
  // the dot in the next case shows. A tag becomes a named group of word characters, so it takes
  // letters, digits and underscores but no hyphen or space.
  EXPECT_EQ(AssetSearch::GetRegexFromRulePiece("{[0-9]+}_<name>"), "^[0-9]+_(?<name>\\w+)$");
  EXPECT_EQ(AssetSearch::GetRegexFromRulePiece("<name>.png"), "^(?<name>\\w+)\\.png$");
  EXPECT_EQ(AssetSearch::SplitSearchRule("a/{b/c}/d"), (std::vector<std::string>{"a", "{b/c}", "d"}));
  EXPECT_EQ(AssetSearch::SplitSearchRule("/a//b/"), (std::vector<std::string>{"a", "b"})) << "empty pieces dropped";

  const auto hero = AssetSearch::MatchRule("Heroes/{[0-9]+}_<name>.prefab", "Heroes/12_knight.prefab");
  ASSERT_TRUE(hero.has_value());
  EXPECT_EQ(TagValue(*hero, "name"), "knight");
  EXPECT_FALSE(AssetSearch::MatchRule("Heroes/{[0-9]+}_<name>.prefab", "Heroes/ab_knight.prefab").has_value());
  // An expression that does not compile matches nothing rather than failing.
  EXPECT_FALSE(AssetSearch::MatchRule("{[0-9}x}", "1x").has_value());
}

TEST(AssetSearchTest, RulesAreCheckedForBracesAndTags) {
  struct Case {
    const char* rule;
    bool valid;
    const char* reason;
  };
  // A space inside a literal piece is accepted (Art Work), but a piece that is nothing but a space
  // is not. The reason quotes the offending piece alone, not the whole rule.
  for (const Case& c : {
           Case{"<type>/<name>.png", true, ""},
           Case{"Art Work/{[0-9]+}_<name>", true, ""},
           Case{"<type>/{[0-9]+", false, "Missing brace characters '}'. Rule should be invalid."},
           Case{"<type>/[0-9]+}", false, "Missing brace characters '{'. Rule should be invalid."},
           Case{"<type>/na-me", false, "The piece \"na-me\" has invalid tags."},
           Case{"a/<ty pe>", false, "The piece \"<ty pe>\" has invalid tags."},
           Case{"a/ /b", false, "The piece \" \" has invalid tags."},
       }) {
    // Starts non-empty so that a valid rule has to clear the old text, not merely leave it alone.
    std::string reason = "stale";
    EXPECT_EQ(AssetSearch::IsRuleValid(c.rule, reason), c.valid) << c.rule;
    EXPECT_EQ(reason, c.reason) << c.rule;
  }
}

TEST(AssetSearchTest, SearchWalksFoldersThenFilesInNameOrder) {
  const fs::path root = fs::path(::testing::TempDir()) / "asset_search_test";
  fs::remove_all(root);
  const fs::path start = root / "Art";
  // The files are created out of name order, so the expected order cannot come from creation
  // order. notes.txt fails on its extension, and Heroes/Deep/hidden.png has three pieces against
  // the rule's two.
  for (const char* file : {"Icons/sword.png", "Icons/axe.png", "Icons/notes.txt", "Heroes/knight.png",
                           "Heroes/Deep/hidden.png"}) {
    fs::create_directories((start / file).parent_path());
    std::ofstream(start / file) << "x";
  }
  fs::create_directories(start / "Icons" / "folder.png");  // a folder is no file
  const auto results = AssetSearch::SearchAssets("<type>/<name>.png", start.generic_string());
  std::vector<std::string> found;
  // Paths are compared relative to the start folder and with forward slashes, so the expected text
  // does not depend on where the temporary folder lies.
  for (const auto& result : results) found.push_back(TagValue(result, "type") + ":" + TagValue(result, "name") + "@" +
                                                     fs::path(result.AssetPath).lexically_relative(start).generic_string());
  EXPECT_EQ(found, (std::vector<std::string>{"Heroes:knight@Heroes/knight.png", "Icons:axe@Icons/axe.png",
                                             "Icons:sword@Icons/sword.png"}));
  // A start folder that does not exist gives an empty result instead of an exception.
  EXPECT_TRUE(AssetSearch::SearchAssets("<type>/<name>.png", (root / "missing").string()).empty());
  fs::remove_all(root);
}

TEST(RegexGroupNamesTest, NamedGroupsWithTheirNumbers) {
  // The unnamed group takes number 1 without being listed, so the named ones start at 2.
  const Regex regex("(a)(?<first>b)(?<second>c)");
  EXPECT_EQ(regex.GroupNames(),
            (std::vector<std::pair<std::string, size_t>>{{"first", 2}, {"second", 3}}));
  EXPECT_TRUE(Regex("plain").GroupNames().empty());
}

}  // namespace
}  // namespace vyk::library
