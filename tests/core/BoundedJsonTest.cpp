// The nesting bound of the reader of outside JSON.
#include "core/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace vyk::library {
namespace {

std::string Nested(int pDepth, char pOpen = '[', char pClose = ']') {
  return std::string(static_cast<size_t>(pDepth), pOpen) + std::string(static_cast<size_t>(pDepth), pClose);
}

// {"a":{"a":...{"a":1}...}} with pDepth objects.
std::string NestedObjects(int pDepth) {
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
      EXPECT_EQ(BoundedJson::Parse(c.text), nlohmann::ordered_json::parse(c.text)) << c.text.substr(0, 40);
    } else {
      EXPECT_THROW(BoundedJson::Parse(c.text), nlohmann::json::parse_error) << c.text.substr(0, 40);
    }
  }
}

TEST(BoundedJson, WideDocumentsAreNotDeep) {
  std::string wide = "[";
  for (int i = 0; i < 100000; ++i) wide += (i ? ",[0]" : "[0]");
  wide += "]";
  const auto document = BoundedJson::Parse(wide);
  EXPECT_EQ(document.size(), 100000u);
}

TEST(BoundedJson, TheRefusalSaysWhyAndTheBoundIsTheCallersChoice) {
  try {
    BoundedJson::Parse(Nested(4), 3);
    FAIL() << "accepted";
  } catch (const nlohmann::json::parse_error& e) {
    EXPECT_EQ(e.id, 101);
    EXPECT_NE(std::string(e.what()).find("nesting deeper than 3 levels"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(BoundedJson::Parse(Nested(3), 3));
  // Brackets in texts and comments are not nesting.
  EXPECT_NO_THROW(BoundedJson::Parse(R"(["[[[[", "]]]]"])", 1));
  EXPECT_NO_THROW(BoundedJson::Parse<nlohmann::json>(std::string("[/* [[[[ */ 1]"), 1, true));
  // Malformed text still fails as before.
  EXPECT_THROW(BoundedJson::Parse(std::string("[1,")), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace vyk::library
