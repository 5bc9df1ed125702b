// The nesting bound of the reader of outside JSON.
#include "core/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyk::library {
namespace {

// Gives pDepth opening characters followed by as many closing ones, so Nested(3) is "[[[]]]".
// Braces would make valid JSON only at depth 1, since an object needs a key before its value;
// NestedObjects covers deeper objects.
std::string Nested(int pDepth, char pOpen = '[', char pClose = ']') {
  return std::string(static_cast<size_t>(pDepth), pOpen) + std::string(static_cast<size_t>(pDepth), pClose);
}

// {"a":{"a":...{"a":1}...}} with pDepth objects.
std::string NestedObjects(int pDepth) {
  // The innermost 1 is a scalar and adds no level: NestedObjects(2) is {"a":{"a":1}}, two levels
  // deep.
  std::string text;
  for (int i = 0; i < pDepth; ++i) text += R"({"a":)";
  text += "1";
  text += std::string(static_cast<size_t>(pDepth), '}');
  return text;
}

TEST(BoundedJson, ReadsUpToTheBoundAndRefusesOneLevelMore) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // Accepted texts sit exactly on the bound and their refused partners one level past it, so an
  // off-by-one in either direction fails. The last case checks that extreme depth also ends in an
  // exception.
  const Case cases[] = {
      {Nested(BoundedJson::MAX_DEPTH), true},
      {Nested(BoundedJson::MAX_DEPTH + 1), false},
      {NestedObjects(BoundedJson::MAX_DEPTH), true},
      {NestedObjects(BoundedJson::MAX_DEPTH + 1), false},
      // Arrays and objects count alike, and only nesting counts, not width.
      {"[" + NestedObjects(BoundedJson::MAX_DEPTH - 1) + "]", true},
      {"[" + NestedObjects(BoundedJson::MAX_DEPTH) + "]", false},
      {Nested(100000), false},
  };
  for (const Case& c : cases) {
    if (c.accepted) {
      // Failure messages print only the first 40 characters, because the deepest text is 200,000
      // long.
      EXPECT_EQ(BoundedJson::Parse(c.text), nlohmann::ordered_json::parse(c.text)) << c.text.substr(0, 40);
    } else {
      EXPECT_THROW(BoundedJson::Parse(c.text), nlohmann::json::parse_error) << c.text.substr(0, 40);
    }
  }
}

TEST(BoundedJson, BuildsWhatTheLibraryBuildsRepeatedMembersIncluded) {
  const std::string texts[] = {
      R"({"b":1,"a":{"x":[1,2,{"y":null}],"z":"t"},"b":[true,false],"c":-0.5,"d":18446744073709551615})",
      R"({"a":1,"a":2,"b":{"c":1,"c":{"d":3},"c":[4]},"a":3})",
      R"([[],{},"",0,-9223372036854775808,1e300,"\u00e9\ud83d\ude00"])",
      R"("text")",
      "7",
  };
  // Wider objects are indexed: repeated members of one, at both ends.
  std::string wide = "{";
  // Each number ends with a comma, so the repeated members on the next line continue the same
  // object. The new value of k0 repeats a member of its own, one level further in.
  for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  wide += R"("k3":"again","k39":"last","k0":{"k0":1,"k0":2}})";
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  all.push_back(wide);
  for (const std::string& text : all) {
    const auto ordered = BoundedJson::Parse(text);
    const auto reference = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(ordered, reference) << text;
    EXPECT_EQ(ordered.dump(), reference.dump()) << text;  // member order included
    // Plain nlohmann::json sorts members by key, so this runs the same texts through the other
    // document type.
    EXPECT_EQ(BoundedJson::Parse<nlohmann::json>(text), nlohmann::json::parse(text)) << text;
  }
}

TEST(BoundedJson, WideDocumentsAreNotDeep) {
  std::string wide = "[";
  // Each element opens and closes its own array, so the depth stays at 2 while the width grows to
  // 100,000.
  for (int i = 0; i < 100000; ++i) wide += (i ? ",[0]" : "[0]");
  wide += "]";
  const auto document = BoundedJson::Parse(wide);
  EXPECT_EQ(document.size(), 100000u);
  // One object of 100,000 members, in their order (the library's own ordered builder searches
  // the members before adding each one).
  std::string members = "{";
  for (int i = 0; i < 100000; ++i) members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  members += "}";
  const auto object = BoundedJson::Parse(members);
  // Stops the test here on a wrong size, because the lines below dereference the first and last
  // members.
  ASSERT_EQ(object.size(), 100000u);
  EXPECT_EQ(object.begin().key(), "k0");
  EXPECT_EQ((--object.end()).key(), "k99999");
  // The document is const, so operator[] cannot add an absent key; the member has to exist
  // already.
  EXPECT_EQ(object["k54321"], 54321);
}

TEST(BoundedJson, TheRefusalSaysWhyAndTheBoundIsTheCallersChoice) {
  try {
    // The second argument replaces the default bound: four levels against three must be refused.
    BoundedJson::Parse(Nested(4), 3);
    FAIL() << "accepted";
  } catch (const nlohmann::json::parse_error& e) {
    // 101 is nlohmann's id for a syntax error, so code that looks at the id sees a refusal as
    // malformed text.
    EXPECT_EQ(e.id, 101);
    EXPECT_NE(std::string(e.what()).find("nesting deeper than 3 levels"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(BoundedJson::Parse(Nested(3), 3));
  // Brackets in texts and comments are not nesting.
  EXPECT_NO_THROW(BoundedJson::Parse(R"(["[[[[", "]]]]"])", 1));
  // The third argument lets the parser skip comments, which nlohmann otherwise reports as syntax
  // errors.
  EXPECT_NO_THROW(BoundedJson::Parse<nlohmann::json>(std::string("[/* [[[[ */ 1]"), 1, true));
  // Malformed text still fails as before.
  EXPECT_THROW(BoundedJson::Parse(std::string("[1,")), nlohmann::json::parse_error);
}

// A discarded value is not JSON null, so callers must ask is_discarded() before they use the
// result.
TEST(BoundedJson, TryParseAnswersADiscardedValueWhereParseWouldThrow) {
  EXPECT_TRUE(BoundedJson::TryParse(Nested(4), 3).is_discarded()) << "too deep";
  EXPECT_TRUE(BoundedJson::TryParse(std::string("[1,")).is_discarded()) << "malformed";
  EXPECT_TRUE(BoundedJson::TryParse<nlohmann::json>(Nested(100000)).is_discarded()) << "deep, under the default bound";
  EXPECT_EQ(BoundedJson::TryParse(NestedObjects(3), 3), BoundedJson::Parse(NestedObjects(3), 3));
}

}  // namespace
}  // namespace vyk::library
