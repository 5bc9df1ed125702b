// The description text of a condition set, over a text table loaded as the client loads its
// texts (a bundle folder with the language list and the language's text file).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runtime/GameContainer.h"
#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "codec/tables/TableCodec.h"
#include "data/core/ConditionGameData.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/logic/TextTableFixture.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Each test loads a small text table, builds condition sets by hand and asks ConditionGameData for
// their description. The two templates differ in how many conditions they refer to, and the two
// operation words let a test tell a translated operation from its raw name.
class ConditionDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run side by side from writing
    // into each other's folder.
    texts.Load(fs::temp_directory_path() / ("vyk-description-" + std::to_string(::getpid())),
               {{"cond_two", "{Operation1} {Value1} and {Operation2} {Value2}; first {Operation} {Value}"},
                {"cond_one", "{Operation1} {Value1} / {Value2}"},
                {"GreaterThanOrEqual", "at least"},
                {"LessThan", "below"}});
  }
  void TearDown() override { texts.Unload(); }

  static data::ConditionData Set(std::string pReference, std::string pDescription, std::vector<data::Condition> pConditions) {
    data::ConditionData set;
    set.Reference = std::move(pReference);
    // An empty description leaves DisplayPackage unset, which is how the "bare" set reaches the
    // path without a package.
    if (!pDescription.empty()) {
      set.DisplayPackage.emplace();
      set.DisplayPackage->contents.insert_or_assign("LocDescriptionReference", std::move(pDescription));
    }
    set.conditions = std::move(pConditions);
    return set;
  }
  static data::Condition Condition(std::string pOperation, float pValue) {
    data::Condition condition;
    condition.Type = "Building";
    condition.ValueOperation = std::move(pOperation);
    condition.Value = pValue;
    return condition;
  }

  // Declared before texts, so the engine is built first and destroyed last.
  engine::Engine engine;
  testing::TextTableFixture texts;
};

TEST_F(ConditionDescriptionTest, SixPlaceholdersThenTwo) {
  const auto two = Set("two", "cond_two", {Condition("GreaterThanOrEqual", 5), Condition("LessThan", 2.5F)});
  // The whole value 5 prints as "5", while 2.5 prints with two decimals. The placeholders without
  // a number repeat the first condition, so the tail reads "at least 5" again.
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(two), "at least 5 and below 2.50; first at least 5");
  // Two keys without a number plus two for each condition: 2 + 2 * 2 = 6. The single condition
  // below gives 2 + 2 = 4.
  EXPECT_EQ(ConditionGameData::AuxiliarDictionary().size(), 6u);
  // The map is cleared first: a set of one condition finds no key for position 2.
  const auto one = Set("one", "cond_one", {Condition("LessThan", 3)});
  // A placeholder without a key stays in the text as written. A leftover entry from the first call
  // would have put "2.50" here.
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(one), "below 3 / {Value2}");
  EXPECT_EQ(ConditionGameData::AuxiliarDictionary().size(), 4u);
  EXPECT_FALSE(ConditionGameData::AuxiliarDictionary().contains("{Value2}"));
}

TEST_F(ConditionDescriptionTest, AMissingOrUnknownTextIdIsABadDescription) {
  // The first bracket holds the set's reference and the second the text id that was looked up,
  // which is empty when there is no package to read it from.
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(Set("unknown", "no_such_text", {})),
            "Condition: [unknown] has a bad LocDescription: [no_such_text]");
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(Set("bare", "", {})),
            "Condition: [bare] has a bad LocDescription: []") << "a set without a display package";
}

}  // namespace
}  // namespace vyk::quillon
