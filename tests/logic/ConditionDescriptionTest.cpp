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

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class ConditionDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vyk-description-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "texts");
    fs::copy_file(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "texts" / "LanguageData.json", root / "texts" / "LanguageData.json");
    data::GameText::GameTextDataStorage texts;
    texts.LanguageData.emplace();
    texts.LanguageData->Symbol = "EN";
    texts.LanguageData->LanguageID = 1;
    auto& entries = texts.TextData.emplace();
    auto add = [&entries](std::string pId, std::string pText) {
      entries.insert_or_assign(pId, data::GameText::TextData{pId, std::move(pText)});
    };
    add("cond_two", "{Operation1} {Value1} and {Operation2} {Value2}; first {Operation} {Value}");
    add("cond_one", "{Operation1} {Value1} / {Value2}");
    add("GreaterThanOrEqual", "at least");
    add("LessThan", "below");
    std::ofstream(root / "texts" / "Text_EN.bytes", std::ios::binary) << codec::EncodeTable(texts);

    engine::PlayerPrefs::DeleteAll();
    GameText::Clear();
    mainLoop = std::make_shared<library::testing::FakeMainLoop>();
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    AshveldAssetManager::Options options;
    options.bundleFolder = root.string();
    assets = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
    container.BindInstance<IAshveldAssetManager>(assets);
    container.BindInstance<library::ITaskRunner>(runner);
    library::GameContainer::SetDiContainer(&container);
    ASSERT_EQ(mainLoop->StepToEnd(GameText::InitFromAssetBundles()), "");
  }
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    GameText::Clear();
    fs::remove_all(root);
  }

  static data::ConditionData Set(std::string pReference, std::string pDescription, std::vector<data::Condition> pConditions) {
    data::ConditionData set;
    set.Reference = std::move(pReference);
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

  engine::Engine engine;
  fs::path root;
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop;
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<AshveldAssetManager> assets;
  di::Container container;
};

TEST_F(ConditionDescriptionTest, SixPlaceholdersThenTwo) {
  const auto two = Set("two", "cond_two", {Condition("GreaterThanOrEqual", 5), Condition("LessThan", 2.5F)});
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(two), "at least 5 and below 2.50; first at least 5");
  EXPECT_EQ(ConditionGameData::AuxiliarDictionary().size(), 6u);
  // The map is cleared first: a set of one condition finds no key for position 2.
  const auto one = Set("one", "cond_one", {Condition("LessThan", 3)});
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(one), "below 3 / {Value2}");
  EXPECT_EQ(ConditionGameData::AuxiliarDictionary().size(), 4u);
  EXPECT_FALSE(ConditionGameData::AuxiliarDictionary().contains("{Value2}"));
}

TEST_F(ConditionDescriptionTest, AMissingOrUnknownTextIdIsABadDescription) {
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(Set("unknown", "no_such_text", {})),
            "Condition: [unknown] has a bad LocDescription: [no_such_text]");
  EXPECT_EQ(ConditionGameData::GetLocalizedDescription(Set("bare", "", {})),
            "Condition: [bare] has a bad LocDescription: []") << "a set without a display package";
}

}  // namespace
}  // namespace vyk::quillon
