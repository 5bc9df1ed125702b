// The condition and probability tree tables over the protoc-encoded sample files.

#include <gtest/gtest.h>

#include <string>

#include "core/FileSystem.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameData.h"
#include "data/core/ProbabilityTreeGameData.h"

namespace vyk::quillon {
namespace {

std::string SampleFile(const std::string& pName) {
  auto bytes = library::FileSystem::ReadAllBytes(std::string(VYK_SAMPLE_DATA_DIR) + "/bundles/game_data/" + pName);
  EXPECT_TRUE(bytes) << pName;
  return bytes.value_or("");
}

TEST(ConditionGameDataTest, LooksSetsUpByNameAndNeverThrows) {
  const auto table = ConditionGameData::Create(SampleFile("Conditions.bytes"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowCount(), 3u);  // the load summary counts every entry of the file
  const auto hq = table->GetConditionData("hq_5");
  ASSERT_NE(hq, nullptr);
  EXPECT_TRUE(hq->SucceedOnAny);
  const auto conditions = table->GetConditions("hq_5");
  ASSERT_NE(conditions, nullptr);
  ASSERT_EQ(conditions->size(), 2u);
  EXPECT_EQ((*conditions)[0].SubType, std::optional<std::string>("Building"));
  EXPECT_FLOAT_EQ((*conditions)[1].Value, -2.5F);
  // A set without conditions has an empty list; an entry without a set, "", an unknown name and
  // a name in another case have none.
  ASSERT_NE(table->GetConditions("bare"), nullptr);
  EXPECT_TRUE(table->GetConditions("bare")->empty());
  for (const std::string name : {"", "missing", "unknown", "HQ_5"}) {
    EXPECT_EQ(table->GetConditionData(name), nullptr) << name;
    EXPECT_EQ(table->GetConditions(name), nullptr) << name;
  }
  EXPECT_THROW(ConditionGameData::Create("\x0a\xff"), GameDataLoadError);
}

TEST(ProbabilityTreeGameDataTest, KeepsTheTreesOfTheFile) {
  const auto table = ProbabilityTreeGameData::Create(SampleFile("ProbabilityTree.bytes"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Trees().size(), 4u);
  const auto root = std::dynamic_pointer_cast<const data::ProbabilityBranch>(table->GetTree("tree_missions"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Count, 2);
  EXPECT_EQ(root->children.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<const data::ProbabilityLeaf>(table->GetTree("single_leaf")), nullptr);
  EXPECT_EQ(table->GetTree("unknown"), nullptr);
  EXPECT_EQ(table->GetTree("unset"), nullptr) << "an entry without a tree has no root";
  EXPECT_THROW(ProbabilityTreeGameData::Create("\x0a\xff"), GameDataLoadError);
}

}  // namespace
}  // namespace vyk::quillon
