#if defined(VYK_DEBUG)

#include "app/devtools/DataEditNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/devtools/TypeDataEditorWindow.h"

namespace vyk::quillon {
namespace {

struct PromptRecord {
  std::string title;
  int32_t buttons = 0;
};
VYK_TYPE_NAME(PromptRecord, "VYK.Quillon.PromptRecord")
void to_json(nlohmann::json& j, const PromptRecord& p) { j = {{"title", p.title}, {"buttons", p.buttons}}; }
struct SameShape {
  std::string title;
  int32_t buttons = 0;
};
void from_json(const nlohmann::json& j, SameShape& p) {
  j.at("title").get_to(p.title);
  j.at("buttons").get_to(p.buttons);
}

TEST(DataEditNodeTest, TypeDisplayNamesOfPlainAndContainerTypes) {
  EXPECT_EQ((TypeDisplayName<std::unordered_map<std::string, std::vector<int32_t>>>()), "Dictionary<String,List<Int32>>");
  EXPECT_EQ(TypeDisplayName<std::vector<std::string>>(), "List<String>");
  EXPECT_EQ((TypeDisplayName<std::map<int64_t, std::vector<std::vector<bool>>>>()),
            "Dictionary<Int64,List<List<Boolean>>>");
  EXPECT_EQ(TypeDisplayName<const PromptRecord&>(), "PromptRecord");
  EXPECT_EQ(TypeDisplayName<SameShape>(), "SameShape");  // no declared name: its C++ name
  EXPECT_EQ(DataEditNode::GetTypeDisplayName(DataType::Of<std::vector<PromptRecord>>()), "List<PromptRecord>");
}

struct IntNode : SimpleFieldNodeBase<int32_t> {};
struct IntOnlyCreator : DataEditNodeCreatorBase {
 protected:
  std::unique_ptr<DataEditNode> GetNodeForType(const DataType& pType) override {
    if (ClassIs(pType, {di::TypeId::Of<int32_t>()})) return std::make_unique<IntNode>();
    return nullptr;
  }
};

TEST(DataEditNodeTest, TheCreatorSetsTheDataOfTheNodeItMakes) {
  DataEditNodeCreatorBase none;
  EXPECT_EQ(none.Create("count", DataType::Of<int32_t>(), 0), nullptr);
  IntOnlyCreator creator;
  auto node = creator.Create("count", DataType::Of<int32_t>(), 2);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->DataName(), "count");
  EXPECT_EQ(node->GetDataType().displayName, "Int32");
  EXPECT_EQ(node->ChildDepth(), 2);
  EXPECT_EQ(node->NodeCreator(), &creator);
  static_cast<IntNode&>(*node).editData = 7;
  EXPECT_EQ(std::any_cast<int32_t>(node->GetDataObject()), 7);
  EXPECT_EQ(creator.Create("name", DataType::Of<std::string>(), 0), nullptr);
}

TEST(DataEditNodeTest, AContainerTypeMatchesTheContainerKindWhateverItsElements) {
  using Creator = DataEditNodeCreatorBase;
  const std::vector<DataType> lists = {DataType::Of<std::vector<int32_t>>()};
  EXPECT_TRUE(Creator::ClassIsGeneric(DataType::Of<std::vector<std::string>>(), lists));
  EXPECT_TRUE(Creator::ClassIsGeneric(DataType::Of<std::vector<int32_t>>(), lists));
  EXPECT_FALSE(Creator::ClassIsGeneric(DataType::Of<std::map<std::string, int32_t>>(), lists));
  EXPECT_FALSE(Creator::ClassIsGeneric(DataType::Of<std::string>(), lists)) << "no container";
  EXPECT_FALSE(Creator::ClassIsGeneric(DataType::Of<std::vector<int32_t>>(), {DataType::Of<std::string>()}));
  EXPECT_TRUE(Creator::ClassIsGeneric(DataType::Of<std::map<std::string, std::vector<int32_t>>>(),
                                      {DataType::Of<std::string>(), DataType::Of<std::unordered_map<int32_t, int32_t>>()}));
}

TEST(DataEditNodeTest, TheEditorNeverCallsBackAndConvertsBetweenSameShapedTypes) {
  bool called = false;
  TypeDataEditorWindow::Open<PromptRecord>([&](std::shared_ptr<PromptRecord>) { called = true; });
  EXPECT_FALSE(called);
  SameShape copy = TypeDataEditorWindow::ObjectToDataClass<SameShape>(PromptRecord{"Update", 2});
  EXPECT_EQ(copy.title, "Update");
  EXPECT_EQ(copy.buttons, 2);
  EXPECT_THROW((TypeDataEditorWindow::ObjectToDataClass<SameShape>(std::string("not an object"))), nlohmann::json::exception);
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
