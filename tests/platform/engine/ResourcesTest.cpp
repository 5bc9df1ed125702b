// Built-in resources and the asset files they and the bundles are read from.
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/engine/AssetFiles.h"

namespace vyk::engine {
namespace {

TEST(AssetFilesTest, OnlyPathsThatStayInsideTheirFolderAreAssetPaths) {
  struct Case {
    const char* path;
    bool safe;
  };
  const Case cases[] = {{"InitialText", true},  {"Debug/GameColorDefinition", true}, {"", false},
                        {"/etc/passwd", false}, {"../InitialText", false},          {"a/../b", false},
                        {"a//b", false},        {"a/./b", false},                   {"a\\b", false},
                        {"a/", false}};
  for (const auto& c : cases) EXPECT_EQ(IsSafeAssetPath(c.path), c.safe) << c.path;
  // The explicit length of 3 keeps the embedded null character in the view. Built from the pointer
  // alone, the view would end after the "a" and the null would never be tested.
  EXPECT_FALSE(IsSafeAssetPath(std::string_view("a\0b", 3)));
}

// Gives each test a small asset tree on disk and removes it afterwards. The process id in the
// folder name keeps test processes running side by side out of each other's files.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::path(::testing::TempDir()) / ("resources_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root);
    // The folder is named like an asset file and sits beside Inner.txt, so loading "Debug/Inner"
    // meets two entries with that stem.
    std::filesystem::create_directories(root / "Debug" / "Inner.json");  // a folder is no asset
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test loads it.
    std::ofstream(root / "InitialText.json") << "{\"EN\":{}}";
    std::ofstream(root / "Debug" / "GameColorDefinition.txt") << "colours";
    std::ofstream(root / "Debug" / "Inner.txt") << "inner";
  }
  void TearDown() override {
    // The folder is static state that outlives the fixture, and the test below expects to begin
    // with none set.
    Resources::SetFolder("");
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(ResourcesTest, LoadsTextAssetsByPathWithoutExtension) {
  EXPECT_EQ(Resources::Load("InitialText"), nullptr) << "no folder set";
  Resources::SetFolder(root.string());
  auto text = Resources::Load("InitialText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), "InitialText");
  EXPECT_EQ(text->text(), "{\"EN\":{}}");
  auto colours = Resources::LoadAsync("Debug/GameColorDefinition");
  // The request is already done when it is returned, so the asset can be read without stepping any
  // frame.
  EXPECT_TRUE(colours->IsDone());
  ASSERT_NE(colours->asset(), nullptr);
  EXPECT_EQ(colours->asset()->text(), "colours");
  EXPECT_EQ(Resources::Load("Debug/Inner")->text(), "inner") << "the folder of the same name is skipped";
  EXPECT_EQ(Resources::Load("Missing"), nullptr);
  EXPECT_EQ(Resources::Load("../resources_x/InitialText"), nullptr);
  // Debug holds three entries, two text files and the Inner.json folder; the folder is not
  // counted.
  EXPECT_EQ(AssetFilesOf(root / "Debug").size(), 2u);
  EXPECT_TRUE(AssetFilesOf(root / "absent").empty());
}

}  // namespace
}  // namespace vyk::engine
